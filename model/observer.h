#pragma once

// Everything that shows the document's data. data_changed is true when
// anything that can change standings changed.
class Observer {
public:
    virtual void update(bool data_changed) = 0;

protected:
    ~Observer() = default;
};
