#include "game/saved_game.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "board/is_solved.h"

namespace {

constexpr std::string_view Version = "serpina 1";
constexpr int32_t MinSide = 5, MaxSide = 8;
constexpr size_t RandomWords = ClockRandom::State{}.size();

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

// The longest texts, worked out from what the writer writes at the largest
// side, so that the reader's bounds follow the format and the history's
// bound.
constexpr size_t Digits(size_t value)
{
    size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

constexpr size_t DigitsUpTo(size_t last)
{
    size_t sum = 0;
    for (size_t v = 0; v <= last; ++v) {
        sum += Digits(v);
    }
    return sum;
}

constexpr size_t Side = MaxSide, Cells = Side * Side, Ring = 4 * Side - 4;
// A cell's "x.y.before.after"; a flag's "number.before.after" is shorter.
constexpr size_t LongestCell = 2 * Digits(Side) + 2 * Digits(Cells) + 3;
static_assert(Digits(Cells) + 4 <= LongestCell);
// Every cell and every flag changed at once: the cells, each with a comma or
// the slash after it, then the flags with a comma between two.
constexpr size_t LongestLine = std::string_view("change ").size() + Cells * (LongestCell + 1) + DigitsUpTo(Cells) +
                               (Cells + 1) * std::string_view(".0.1,").size() - 1;
// A change of one cell costs the most per cell or flag it changes: another
// cell or flag in the same change adds a separator and at most LongestCell.
constexpr size_t LongestChangePerEntry = std::string_view("\nchange /").size() + LongestCell;
constexpr size_t LongestList(size_t twoDigits, size_t oneDigit)
{
    return twoDigits * Digits(Cells) + oneDigit + (Cells - 1);
}
constexpr size_t LongestHead =
    Version.size() + std::string_view("\nside ").size() + Digits(Side) + std::string_view("\nsolution ").size() +
    DigitsUpTo(Cells) - 1 + (Cells - 1) + std::string_view("\ngivens ").size() + LongestList(Ring, Cells - Ring) +
    std::string_view("\nboard ").size() + LongestList(Cells, 0) + std::string_view("\nused ").size() + Cells + 1 +
    std::string_view("\ncorrect 1\nrandom ").size() + RandomWords * 17 - 1 + std::string_view("\nhistory ").size() +
    2 * Digits(MaxHistoryEntries) + 1;

}  // namespace

const size_t MaxSavedText = LongestHead + MaxHistoryEntries * LongestChangePerEntry;

namespace {

// Version 1 read every text of up to 1 MiB that it wrote; all of them are
// read still.
static_assert(LongestHead + MaxHistoryEntries * LongestChangePerEntry >= size_t{1} << 20,
              "a text version 1 read would be refused");

std::string Hex(uint64_t word)
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, word >>= 4) {
        text[static_cast<size_t>(i)] = HexDigits[word & 15];
    }
    return text;
}

void AppendBoard(std::string& text, const BoardArray& board, int32_t n)
{
    ForEachCell(n, [&](int32_t x, int32_t y) {
        if (x > 1 || y > 1) {
            text += ',';
        }
        text += std::to_string(board[x][y]);
    });
}

void AppendChange(std::string& text, const BoardChange& change)
{
    text += "\nchange ";
    for (size_t i = 0; i < change.Cells.size(); ++i) {
        const CellChange& c = change.Cells[i];
        text += (i > 0 ? "," : "") + std::to_string(c.X) + '.' + std::to_string(c.Y) + '.' + std::to_string(c.Before) +
                '.' + std::to_string(c.After);
    }
    text += '/';
    for (size_t i = 0; i < change.Flags.size(); ++i) {
        const FlagChange& f = change.Flags[i];
        text += (i > 0 ? "," : "") + std::to_string(f.Number) + '.' + std::to_string(f.Before) + '.' +
                std::to_string(f.After);
    }
}

// The parts of a text between separators, one at a time, without copying.
class Parts {
public:
    Parts(std::string_view text, char separator) : rest_(text), separator_(separator) {}

    std::optional<std::string_view> Next()
    {
        if (over_) {
            return std::nullopt;
        }
        const size_t end = rest_.find(separator_);
        const std::string_view part = rest_.substr(0, end);
        over_ = end == std::string_view::npos;
        rest_.remove_prefix(over_ ? rest_.size() : end + 1);
        return part;
    }
    bool Over() const { return over_; }

private:
    std::string_view rest_;
    char separator_;
    bool over_ = false;
};

// A decimal as WriteSavedGame writes it: digits only, no sign, no leading
// zero, so that every accepted text is the one text of its game.
std::optional<int64_t> Decimal(std::optional<std::string_view> text, int64_t max)
{
    if (!text || text->empty() || text->size() > 6 || (text->size() > 1 && (*text)[0] == '0')) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : *text) {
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

std::optional<uint64_t> HexWord(std::optional<std::string_view> text)
{
    if (!text || text->size() != 16) {
        return std::nullopt;
    }
    uint64_t word = 0;
    for (char c : *text) {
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

// The text a line at a time, each seen in place.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The value of the next line, which must be "key value" and no longer
    // than any line the writer writes.
    std::optional<std::string_view> Field(std::string_view key)
    {
        const auto line = Peek();
        if (!line || line->size() <= key.size() || line->substr(0, key.size()) != key || (*line)[key.size()] != ' ') {
            return std::nullopt;
        }
        Skip();
        return line->substr(key.size() + 1);
    }

    std::optional<std::string_view> Peek() const
    {
        if (next_ > text_.size()) {
            return std::nullopt;
        }
        const std::string_view line = text_.substr(next_, std::min(text_.find('\n', next_), text_.size()) - next_);
        if (line.size() > LongestLine) {
            return std::nullopt;
        }
        return line;
    }
    void Skip()
    {
        const size_t end = text_.find('\n', next_);
        next_ = end == std::string_view::npos ? text_.size() + 1 : end + 1;
    }

    bool AtEnd() const { return next_ > text_.size(); }

private:
    std::string_view text_;
    size_t next_ = 0;
};

std::optional<BoardArray> ReadBoard(std::optional<std::string_view> text, int32_t n)
{
    if (!text) {
        return std::nullopt;
    }
    Parts numbers(*text, ',');
    const int64_t n2 = int64_t{n} * n;
    BoardArray board{};
    bool ok = true;
    ForEachCell(n, [&](int32_t x, int32_t y) {
        const auto value = ok ? Decimal(numbers.Next(), n2) : std::nullopt;
        ok = value.has_value();
        board[x][y] = value ? static_cast<int32_t>(*value) : 0;
    });
    return ok && numbers.Over() ? std::optional<BoardArray>(board) : std::nullopt;
}

std::optional<BoardChange> ReadChange(std::optional<std::string_view> text, int32_t n)
{
    if (!text) {
        return std::nullopt;
    }
    Parts halves(*text, '/');
    const auto cells = halves.Next(), flags = halves.Next();
    if (!flags || !halves.Over()) {
        return std::nullopt;
    }
    const int64_t n2 = int64_t{n} * n;
    BoardChange change;
    for (Parts list(*cells, ','); !cells->empty() && !list.Over();) {
        Parts f(*list.Next(), '.');
        const auto x = Decimal(f.Next(), n), y = Decimal(f.Next(), n);
        const auto before = Decimal(f.Next(), n2), after = Decimal(f.Next(), n2);
        if (!x || !y || !before || !after || !f.Over() || *x < 1 || *y < 1 || *before == *after) {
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
    for (Parts list(*flags, ','); !flags->empty() && !list.Over();) {
        Parts f(*list.Next(), '.');
        const auto number = Decimal(f.Next(), n2), before = Decimal(f.Next(), 1), after = Decimal(f.Next(), 1);
        if (!number || !before || !after || !f.Over() || *before == *after) {
            return std::nullopt;
        }
        const FlagChange c{static_cast<int32_t>(*number), static_cast<uint8_t>(*before), static_cast<uint8_t>(*after)};
        if (!change.Flags.empty() && c.Number <= change.Flags.back().Number) {
            return std::nullopt;
        }
        change.Flags.push_back(c);
    }
    if (change.Cells.empty() && change.Flags.empty()) {
        return std::nullopt;
    }
    return change;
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

// Follows the history a change at a time as it is read, so that no more of
// it need be held than the history keeps: every state it can reach must be
// one the game can be in, and those in effect must lead to the board.
class HistoryCheck {
public:
    explicit HistoryCheck(const GameBoards& g) : g_(g) {}

    // The reason the change cannot follow those before it, or nothing.
    const char* Follow(const BoardChange& change, bool inEffect)
    {
        for (const CellChange& c : change.Cells) {
            if (known_.Board[c.X][c.Y] != 0 && state_.Board[c.X][c.Y] != c.Before) {
                return inEffect ? "the undo history does not lead to the board"
                                : "the redo history does not follow from the board";
            }
            const int32_t given = g_.Givens[c.X][c.Y];
            if (given != 0 && ((c.Before != 0 && c.Before != given) || (c.After != 0 && c.After != given))) {
                return inEffect ? "the undo history puts a number on a given cell"
                                : "the redo history puts a number on a given cell";
            }
            known_.Board[c.X][c.Y] = 1;
            state_.Board[c.X][c.Y] = c.After;
        }
        for (const FlagChange& f : change.Flags) {
            if (known_.Used[f.Number] != 0 && state_.Used[f.Number] != f.Before) {
                return inEffect ? "the undo history does not lead to the board"
                                : "the redo history does not follow from the board";
            }
            known_.Used[f.Number] = 1;
            state_.Used[f.Number] = f.After;
        }
        return nullptr;
    }

    // After the changes in effect: where they leave what they change, it
    // must be as on the board, which the undone ones then start from.
    bool AtBoard()
    {
        bool same = true;
        ForEachCell(g_.BoardSize, [&](int32_t x, int32_t y) {
            same = same && (known_.Board[x][y] == 0 || state_.Board[x][y] == g_.Board[x][y]);
            known_.Board[x][y] = 1;
        });
        for (size_t v = 0; v < g_.Used.size(); ++v) {
            same = same && (known_.Used[v] == 0 || state_.Used[v] == g_.Used[v]);
            known_.Used[v] = 1;
        }
        state_ = g_;
        return same;
    }

private:
    const GameBoards& g_;
    GameBoards state_;  // each cell and flag as the last change read left it
    GameBoards known_;  // 1 where a change read so far set it
};

}  // namespace

std::string WriteSavedGame(const SavedGame& saved, const UndoHistory& history)
{
    const GameBoards& g = saved.Game;
    const int32_t n = g.BoardSize;
    std::string text(Version);
    text += "\nside " + std::to_string(n) + "\nsolution ";
    AppendBoard(text, g.Solution, n);
    text += "\ngivens ";
    AppendBoard(text, g.Givens, n);
    text += "\nboard ";
    AppendBoard(text, g.Board, n);
    text += "\nused ";
    for (int32_t v = 0; v <= n * n; ++v) {
        text += g.Used[v] != 0 ? '1' : '0';
    }
    text += std::string("\ncorrect ") + (saved.ShowCorrect ? "1" : "0") + "\nrandom ";
    for (size_t i = 0; i < saved.Random.size(); ++i) {
        text += (i > 0 ? "," : "") + Hex(saved.Random[i]);
    }
    text += "\nhistory " + std::to_string(history.Changes().size()) + ' ' + std::to_string(history.Done());
    for (const BoardChange& change : history.Changes()) {
        AppendChange(text, change);
    }
    return text;
}

std::string ReadSavedGame(std::string_view text, SavedGame& saved, UndoHistory& history)
{
    if (text.size() > MaxSavedText) {
        return "too long";
    }
    Lines lines(text);
    const auto version = lines.Peek();
    if (!version || version->substr(0, 8) != "serpina ") {
        return "not a saved game";
    }
    if (*version != Version) {
        return "unknown version";
    }
    lines.Skip();
    const auto n64 = Decimal(lines.Field("side"), MaxSide);
    if (!n64 || *n64 < MinSide) {
        return "no side of 5 to 8";
    }
    const auto n = static_cast<int32_t>(*n64);

    SavedGame read;
    GameBoards& g = read.Game;
    g.BoardSize = n;
    const auto solution = ReadBoard(lines.Field("solution"), n);
    if (!solution) {
        return "no solution of n² numbers";
    }
    g.Solution = *solution;
    if (!IsSolved(g.Solution, n)) {
        return "the solution is no path of the numbers 1 to n²";
    }
    const auto givens = ReadBoard(lines.Field("givens"), n);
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
    const auto board = ReadBoard(lines.Field("board"), n);
    if (!board) {
        return "no board of n² numbers";
    }
    g.Board = *board;
    if (!GivensKept(g)) {
        return "a given cell shows another number";
    }
    const auto used = lines.Field("used");
    if (!used || used->size() != static_cast<size_t>(n) * static_cast<size_t>(n) + 1 ||
        used->find_first_not_of("01") != std::string_view::npos) {
        return "no flags for the numbers 0 to n²";
    }
    for (int32_t v = 0; v <= n * n; ++v) {
        g.Used[v] = (*used)[static_cast<size_t>(v)] == '1' ? 1 : 0;
    }
    const auto correct = lines.Field("correct");
    if (!correct || (*correct != "0" && *correct != "1")) {
        return "no state of the check box";
    }
    read.ShowCorrect = *correct == "1";
    const auto random = lines.Field("random");
    if (!random) {
        return "no random state";
    }
    Parts words(*random, ',');
    bool anySet = false;
    for (uint64_t& r : read.Random) {
        const auto word = HexWord(words.Next());
        if (!word) {
            return "no random state";
        }
        r = *word;
        anySet = anySet || *word != 0;
    }
    if (!words.Over()) {
        return "no random state";
    }
    if (!anySet) {
        return "a random state of zeros";
    }

    const auto counts = lines.Field("history");
    Parts countAndDone(counts.value_or(std::string_view()), ' ');
    const auto count = counts ? Decimal(countAndDone.Next(), MaxHistoryEntries) : std::nullopt;
    const auto done = counts ? Decimal(countAndDone.Next(), MaxHistoryEntries) : std::nullopt;
    if (!count || !done || !countAndDone.Over() || *done > *count) {
        return "no undo history";
    }
    UndoHistory kept;
    HistoryCheck check(g);
    for (int64_t i = 0; i < *count; ++i) {
        if (i == *done && !check.AtBoard()) {
            return "the undo history does not lead to the board";
        }
        const auto change = ReadChange(lines.Field("change"), n);
        if (!change) {
            return "a change of the undo history is malformed";
        }
        if (const char* wrong = check.Follow(*change, i < *done)) {
            return wrong;
        }
        kept.Append(*change, i < *done);
    }
    if (*done == *count && !check.AtBoard()) {
        return "the undo history does not lead to the board";
    }
    if (!lines.AtEnd()) {
        return "more than a saved game";
    }
    saved = read;
    history = std::move(kept);
    return "";
}
