/*
 * Turns the command line into one result: play, show the usage, or refuse with a reason. The two
 * options are matched first and only when they stand alone, and whatever is left must be a single
 * puzzle code that passes a trial read.
 */
#include "app/start_arguments.h"

#include "game/puzzle_code.h"

QString StartUsage()
{
    return QStringLiteral("Aufruf: serpina [RÄTSELCODE | --tagesraetsel]\n"
                          "  RÄTSELCODE       beginnt mit dem Rätsel dieses Codes (aus \"Rätsel teilen\")\n"
                          "  --tagesraetsel   beginnt mit dem Tagesrätsel des heutigen Datums\n"
                          "  --help           zeigt diese Hilfe\n");
}

StartArguments ReadStartArguments(const QStringList& arguments)
{
    StartArguments start;
    if (arguments.isEmpty()) {
        return start;
    }
    const QString& first = arguments.front();
    if (arguments.size() == 1 && (first == QLatin1String("--help") || first == QLatin1String("-h"))) {
        start.What = StartArguments::Outcome::Help;
        start.Message = StartUsage();
        return start;
    }
    if (arguments.size() == 1 && first == QLatin1String("--tagesraetsel")) {
        start.Daily = true;
        return start;
    }
    // Set ahead of the checks below, so each early return carries the refusal; only a code that
    // reads without complaint turns it back to Play.
    start.What = StartArguments::Outcome::Refused;
    // Two options together, such as --help --tagesraetsel, also end here.
    if (arguments.size() > 1) {
        start.Message = QStringLiteral("serpina: zu viele Argumente\n") + StartUsage();
        return start;
    }
    if (first.startsWith(QLatin1Char('-'))) {
        start.Message = QStringLiteral("serpina: unbekannte Option %1\n").arg(first) + StartUsage();
        return start;
    }
    // The reader bounds the length; a longer argument is refused before it
    // is converted.
    const std::string code = first.size() <= static_cast<qsizetype>(MaxPuzzleCode) ? first.toStdString() : "";
    GameBoards scratch;
    const std::string refused = ReadPuzzleCode(code, scratch);
    if (!refused.empty()) {
        // Both values go into one arg() call, so a "%2" typed in the argument is shown as it
        // stands and not replaced by the reason.
        start.Message = QStringLiteral("serpina: \"%1\" ist kein gültiger Rätselcode: %2\n")
                            .arg(first.left(40), QString::fromStdString(refused));
        return start;
    }
    start.What = StartArguments::Outcome::Play;
    start.Code = code;
    return start;
}
