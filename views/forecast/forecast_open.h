#pragma once
// Opening a forecast table from the 表示 menu: the group and stage, a table
// that already shows them focused; else (for the probability table after
// its conditions) the forecast run under the progress dialog, and the table
// opened with its results only when the run completed.
class View_frame;

// command: 確率, クリンチナンバー or エリミネーションナンバー (3821-3823).
void open_forecast_view(View_frame& frame, int command);
