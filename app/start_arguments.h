#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <string>

// What the program was asked to start with, from its command line: a
// random first game (no arguments), the puzzle a code names, or the
// puzzle of the day.
struct StartArguments {
    enum class Outcome { Play, Help, Refused };
    Outcome What = Outcome::Play;
    std::string Code;    // the puzzle's code, checked
    bool Daily = false;  // today's puzzle
    QString Message;     // the usage for Help, the reason for Refused
};

// Reads the arguments after the program's name (Qt has taken its own).
// A code is read by the puzzle code's reader, so one that would not load
// is refused here, before any window opens.
StartArguments ReadStartArguments(const QStringList& arguments);

// The usage, for --help and after a refusal.
QString StartUsage();
