#pragma once

#include <QStringList>

// The rules shown in the side panel, line by line as they are stored: some
// lines end in a blank, and the last line is a single blank.
QStringList RulesText();
