#pragma once

#include <QString>

// What a running step action is doing right now, shown in the card that runs
// it: its latest progress line and, while the PC waits to join a network,
// which of the checks it is at.
struct StepActivity {
    QString line;
    int check = 0;  // 1-based; 0 while no join is awaited
    int checks = 0; // how many checks the join gets

    // The line, and under it the check, e.g. "... — فحص 3 من 20".
    QString text() const;

    friend bool operator==(const StepActivity &, const StepActivity &) = default;
};
