#include "game/saved_game.h"

#include <cstdint>
#include <optional>

#include "board/is_solved.h"

namespace {

constexpr const char* Version = "serpina 1";
// Far beyond any game played by hand, and small enough that a hostile text
// costs little to refuse.
constexpr size_t MaxText = 1 << 20;
constexpr size_t MaxChanges = 20000;

// The cells of side n in the order every board is written: columns from
// the left, rows from the top within a column.
template <typename Visit>
void ForEachCell(int32_t n, Visit visit)
{
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            visit(x, y);
        }
    }
}

std::string Hex(uint64_t word)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, word >>= 4) {
        text[static_cast<size_t>(i)] = Digits[word & 15];
    }
    return text;
}

std::string Joined(const std::vector<std::string>& parts, char separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

std::string BoardText(const BoardArray& board, int32_t n)
{
    std::vector<std::string> numbers;
    ForEachCell(n, [&](int32_t x, int32_t y) { numbers.push_back(std::to_string(board[x][y])); });
    return Joined(numbers, ',');
}

std::string ChangeText(const BoardChange& change)
{
    std::vector<std::string> cells;
    for (const CellChange& c : change.Cells) {
        cells.push_back(std::to_string(c.X) + '.' + std::to_string(c.Y) + '.' + std::to_string(c.Before) + '.' +
                        std::to_string(c.After));
    }
    std::vector<std::string> flags;
    for (const FlagChange& f : change.Flags) {
        flags.push_back(std::to_string(f.Number) + '.' + std::to_string(f.Before) + '.' + std::to_string(f.After));
    }
    return Joined(cells, ',') + '/' + Joined(flags, ',');
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A decimal as WriteSavedGame writes it: digits only, no sign, no leading
// zero, so that every accepted text is the one text of its game.
std::optional<int64_t> Decimal(const std::string& text, int64_t max)
{
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint64_t> HexWord(const std::string& text)
{
    if (text.size() != 16) {
        return std::nullopt;
    }
    uint64_t word = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        word = word << 4 | static_cast<uint64_t>(digit);
    }
    return word;
}

bool OnRing(int32_t x, int32_t y, int32_t n)
{
    return x == 1 || y == 1 || x == n || y == n;
}

class Reader {
public:
    explicit Reader(const std::string& text) : lines_(Split(text, '\n')) {}

    // The value of the next line, which must be "key value".
    std::optional<std::string> Field(const char* key)
    {
        if (next_ >= lines_.size()) {
            return std::nullopt;
        }
        const std::string& line = lines_[next_];
        const std::string prefix = std::string(key) + ' ';
        if (line.compare(0, prefix.size(), prefix) != 0) {
            return std::nullopt;
        }
        ++next_;
        return line.substr(prefix.size());
    }

    bool AtEnd() const { return next_ == lines_.size(); }
    size_t LinesLeft() const { return lines_.size() - next_; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

std::optional<BoardArray> ReadBoard(const std::optional<std::string>& text, int32_t n)
{
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string> numbers = Split(*text, ',');
    const int64_t n2 = int64_t{n} * n;
    if (numbers.size() != static_cast<size_t>(n2)) {
        return std::nullopt;
    }
    BoardArray board{};
    size_t i = 0;
    bool ok = true;
    ForEachCell(n, [&](int32_t x, int32_t y) {
        const auto value = Decimal(numbers[i++], n2);
        ok = ok && value.has_value();
        board[x][y] = value ? static_cast<int32_t>(*value) : 0;
    });
    return ok ? std::optional<BoardArray>(board) : std::nullopt;
}

std::optional<BoardChange> ReadChange(const std::string& text, int32_t n)
{
    const std::vector<std::string> halves = Split(text, '/');
    if (halves.size() != 2) {
        return std::nullopt;
    }
    const int64_t n2 = int64_t{n} * n;
    BoardChange change;
    if (!halves[0].empty()) {
        for (const std::string& cell : Split(halves[0], ',')) {
            const std::vector<std::string> f = Split(cell, '.');
            if (f.size() != 4) {
                return std::nullopt;
            }
            const auto x = Decimal(f[0], n), y = Decimal(f[1], n);
            const auto before = Decimal(f[2], n2), after = Decimal(f[3], n2);
            if (!x || !y || !before || !after || *x < 1 || *y < 1 || *before == *after) {
                return std::nullopt;
            }
            const CellChange c{static_cast<int32_t>(*x), static_cast<int32_t>(*y), static_cast<int32_t>(*before),
                               static_cast<int32_t>(*after)};
            // In the order ChangeBetween finds them, each cell once.
            if (!change.Cells.empty() &&
                (c.X < change.Cells.back().X || (c.X == change.Cells.back().X && c.Y <= change.Cells.back().Y))) {
                return std::nullopt;
            }
            change.Cells.push_back(c);
        }
    }
    if (!halves[1].empty()) {
        for (const std::string& flag : Split(halves[1], ',')) {
            const std::vector<std::string> f = Split(flag, '.');
            if (f.size() != 3) {
                return std::nullopt;
            }
            const auto number = Decimal(f[0], n2), before = Decimal(f[1], 1), after = Decimal(f[2], 1);
            if (!number || !before || !after || *before == *after) {
                return std::nullopt;
            }
            const FlagChange c{static_cast<int32_t>(*number), static_cast<uint8_t>(*before),
                               static_cast<uint8_t>(*after)};
            if (!change.Flags.empty() && c.Number <= change.Flags.back().Number) {
                return std::nullopt;
            }
            change.Flags.push_back(c);
        }
    }
    if (change.Cells.empty() && change.Flags.empty()) {
        return std::nullopt;
    }
    return change;
}

// The change can be applied to g in the given direction: g shows what it
// would take away.
bool Matches(const GameBoards& g, const BoardChange& change, bool undo)
{
    for (const CellChange& c : change.Cells) {
        if (g.Board[c.X][c.Y] != (undo ? c.After : c.Before)) {
            return false;
        }
    }
    for (const FlagChange& f : change.Flags) {
        if (g.Used[f.Number] != (undo ? f.After : f.Before)) {
            return false;
        }
    }
    return true;
}

// Given cells show their given or nothing: no press or hint puts anything
// else there.
bool GivensKept(const GameBoards& g)
{
    bool kept = true;
    ForEachCell(g.BoardSize, [&](int32_t x, int32_t y) {
        kept = kept && (g.Givens[x][y] == 0 || g.Board[x][y] == 0 || g.Board[x][y] == g.Givens[x][y]);
    });
    return kept;
}

}  // namespace

std::string WriteSavedGame(const SavedGame& saved)
{
    const GameBoards& g = saved.Game;
    const int32_t n = g.BoardSize;
    std::string used;
    for (int32_t v = 0; v <= n * n; ++v) {
        used += g.Used[v] != 0 ? '1' : '0';
    }
    std::vector<std::string> random;
    for (uint64_t word : saved.Random) {
        random.push_back(Hex(word));
    }
    std::string text = std::string(Version) + "\nside " + std::to_string(n) + "\nsolution " + BoardText(g.Solution, n) +
                       "\ngivens " + BoardText(g.Givens, n) + "\nboard " + BoardText(g.Board, n) + "\nused " + used +
                       "\ncorrect " + (saved.ShowCorrect ? "1" : "0") + "\nrandom " + Joined(random, ',') +
                       "\nhistory " + std::to_string(saved.Changes.size()) + ' ' + std::to_string(saved.Done);
    for (const BoardChange& change : saved.Changes) {
        text += "\nchange " + ChangeText(change);
    }
    return text;
}

std::string ReadSavedGame(const std::string& text, SavedGame& saved)
{
    if (text.size() > MaxText) {
        return "too long";
    }
    Reader reader(text);
    if (!reader.Field("serpina")) {
        return "not a saved game";
    }
    if (text.compare(0, std::char_traits<char>::length(Version), Version) != 0 ||
        text.find('\n') != std::char_traits<char>::length(Version)) {
        return "unknown version";
    }
    const auto side = reader.Field("side");
    const auto n64 = side ? Decimal(*side, 8) : std::nullopt;
    if (!n64 || *n64 < 5) {
        return "no side of 5 to 8";
    }
    const auto n = static_cast<int32_t>(*n64);

    SavedGame read;
    GameBoards& g = read.Game;
    g.BoardSize = n;
    const auto solution = ReadBoard(reader.Field("solution"), n);
    if (!solution) {
        return "no solution of n² numbers";
    }
    g.Solution = *solution;
    if (!IsSolved(g.Solution, n)) {
        return "the solution is no path of the numbers 1 to n²";
    }
    const auto givens = ReadBoard(reader.Field("givens"), n);
    if (!givens) {
        return "no givens of n² numbers";
    }
    g.Givens = *givens;
    bool givensRight = true;
    ForEachCell(n, [&](int32_t x, int32_t y) {
        givensRight = givensRight && g.Givens[x][y] == (OnRing(x, y, n) ? g.Solution[x][y] : 0);
    });
    if (!givensRight) {
        return "the givens are not the solution's outer ring";
    }
    const auto board = ReadBoard(reader.Field("board"), n);
    if (!board) {
        return "no board of n² numbers";
    }
    g.Board = *board;
    if (!GivensKept(g)) {
        return "a given cell shows another number";
    }
    const auto used = reader.Field("used");
    if (!used || used->size() != static_cast<size_t>(n) * static_cast<size_t>(n) + 1 ||
        used->find_first_not_of("01") != std::string::npos) {
        return "no flags for the numbers 0 to n²";
    }
    for (int32_t v = 0; v <= n * n; ++v) {
        g.Used[v] = (*used)[static_cast<size_t>(v)] == '1' ? 1 : 0;
    }
    const auto correct = reader.Field("correct");
    if (!correct || (*correct != "0" && *correct != "1")) {
        return "no state of the check box";
    }
    read.ShowCorrect = *correct == "1";
    const auto random = reader.Field("random");
    const std::vector<std::string> words = random ? Split(*random, ',') : std::vector<std::string>{};
    if (words.size() != read.Random.size()) {
        return "no random state";
    }
    bool anySet = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const auto word = HexWord(words[i]);
        if (!word) {
            return "no random state";
        }
        read.Random[i] = *word;
        anySet = anySet || *word != 0;
    }
    if (!anySet) {
        return "a random state of zeros";
    }

    const auto history = reader.Field("history");
    const std::vector<std::string> counts = history ? Split(*history, ' ') : std::vector<std::string>{};
    const auto count = counts.size() == 2 ? Decimal(counts[0], MaxChanges) : std::nullopt;
    const auto done = counts.size() == 2 ? Decimal(counts[1], MaxChanges) : std::nullopt;
    if (!count || !done || *done > *count || reader.LinesLeft() != static_cast<size_t>(*count)) {
        return "no undo history";
    }
    read.Done = static_cast<size_t>(*done);
    for (int64_t i = 0; i < *count; ++i) {
        const auto line = reader.Field("change");
        const auto change = line ? ReadChange(*line, n) : std::nullopt;
        if (!change) {
            return "a change of the undo history is malformed";
        }
        read.Changes.push_back(*change);
    }
    if (!reader.AtEnd()) {
        return "more than a saved game";
    }

    // Every state the history can reach must be one the game can be in.
    GameBoards walk = g;
    for (size_t i = read.Done; i-- > 0;) {
        if (!Matches(walk, read.Changes[i], true)) {
            return "the undo history does not lead to the board";
        }
        ApplyChange(walk, read.Changes[i], true);
        if (!GivensKept(walk)) {
            return "the undo history puts a number on a given cell";
        }
    }
    walk = g;
    for (size_t i = read.Done; i < read.Changes.size(); ++i) {
        if (!Matches(walk, read.Changes[i], false)) {
            return "the redo history does not follow from the board";
        }
        ApplyChange(walk, read.Changes[i], false);
        if (!GivensKept(walk)) {
            return "the redo history puts a number on a given cell";
        }
    }
    saved = std::move(read);
    return "";
}
