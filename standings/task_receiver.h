#pragma once

// The table that asked for a forecast and takes over its results once the
// task has finished. The forecast tables implement it for their own task.
template <class Finished_task> class Task_receiver {
public:
    // Copies what the table needs; the caller destroys the task afterwards.
    virtual void apply_task(const Finished_task* task) = 0;

protected:
    ~Task_receiver() = default;
};
