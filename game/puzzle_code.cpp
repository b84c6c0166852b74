/*
 * Turns a solved board into a one-line code and back. Writing looks up where each number stands,
 * stores the start cell and packs the direction from each number to the next, then adds a check
 * letter over all before it. Reading tests length, version, side, letters and check letter in an
 * order where later tests rely on earlier ones, then walks the path on a board of its own, which
 * replaces the caller's at the very end.
 */
#include "game/puzzle_code.h"

#include <array>
#include <cstdint>

#include "board/is_solved.h"

namespace {

constexpr char Version = 'A';
constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int32_t StepsPerLetter = 3;
// Right, down, left, up, in x and y.
constexpr std::array<int32_t, 4> StepX{1, 0, -1, 0};
constexpr std::array<int32_t, 4> StepY{0, 1, 0, -1};

int32_t ValueOf(char c)
{
    for (int32_t v = 0; v < 64; ++v) {
        if (Letters[v] == c) {
            return v;
        }
    }
    return -1;
}

// Rounds the steps up to whole letters: side 6 has 35 steps, so 3 + 12 + 1 = 16 letters.
size_t CodeLength(int32_t n)
{
    const int32_t steps = n * n - 1;
    const int32_t letters = 3 + (steps + StepsPerLetter - 1) / StepsPerLetter + 1;
    return static_cast<size_t>(letters);
}

// Odd weights: any single changed letter changes the sum modulo 64, and so
// does any swap of two neighbours but those 32 apart.
char CheckLetter(const std::string& code, size_t length)
{
    // A character outside the alphabet would count as -1 and could turn the index negative, so
    // callers pass known letters only.
    int32_t sum = 0;
    for (size_t i = 0; i < length; ++i) {
        sum = (sum + static_cast<int32_t>(2 * i + 1) * ValueOf(code[i])) % 64;
    }
    return Letters[sum];
}

bool OnRing(int32_t x, int32_t y, int32_t n)
{
    return x == 1 || y == 1 || x == n || y == n;
}

}  // namespace

std::string WritePuzzleCode(const GameBoards& g)
{
    const int32_t n = g.BoardSize;
    if (n < 5 || n > 8 || !IsSolved(g.Solution, n)) {
        return "";
    }
    std::array<int32_t, 65> xs{};
    std::array<int32_t, 65> ys{};
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            xs[static_cast<size_t>(g.Solution[x][y])] = x;
            ys[static_cast<size_t>(g.Solution[x][y])] = y;
        }
    }
    std::string code{Version, static_cast<char>('0' + n), Letters[(xs[1] - 1) * n + ys[1] - 1]};
    int32_t letter = 0;
    int32_t filled = 0;
    for (int32_t k = 2; k <= n * n; ++k) {
        const auto i = static_cast<size_t>(k);
        int32_t direction = 0;
        // Ends only if the next number lies on a neighbouring cell. The IsSolved test above must
        // ensure that, or the index runs past the four directions.
        while (xs[i - 1] + StepX[static_cast<size_t>(direction)] != xs[i] ||
               ys[i - 1] + StepY[static_cast<size_t>(direction)] != ys[i]) {
            ++direction;
        }
        // The first step lands in the top two bits: right, down, left are 0, 1, 2, so 0 * 16 + 1 *
        // 4 + 2 = 6, the letter G.
        letter = letter << 2 | direction;
        if (++filled == StepsPerLetter) {
            code += Letters[letter];
            letter = 0;
            filled = 0;
        }
    }
    if (filled > 0) {
        // Side 6 leaves two steps over; they move up two bits to where the reader looks for them.
        code += Letters[letter << (2 * (StepsPerLetter - filled))];
    }
    code += CheckLetter(code, code.size());
    return code;
}

std::string ReadPuzzleCode(const std::string& code, GameBoards& g)
{
    if (code.size() < 3 || code.size() > MaxPuzzleCode) {
        return "falsche Länge";
    }
    if (code[0] != Version) {
        return "unbekannte Version";
    }
    const int32_t n = code[1] - '0';
    if (n < 5 || n > 8) {
        return "keine Seitenlänge von 5 bis 8";
    }
    if (code.size() != CodeLength(n)) {
        return "falsche Länge";
    }
    // The version and side tests have already settled the first two letters.
    for (size_t i = 2; i < code.size(); ++i) {
        if (ValueOf(code[i]) < 0) {
            return "unerlaubtes Zeichen";
        }
    }
    if (CheckLetter(code, code.size() - 1) != code.back()) {
        return "falsches Prüfzeichen";
    }
    const int32_t start = ValueOf(code[2]);
    if (start >= n * n) {
        return "das Startfeld liegt nicht auf dem Brett";
    }

    GameBoards read;
    read.BoardSize = n;
    int32_t x = start / n + 1;
    int32_t y = start % n + 1;
    read.Solution[x][y] = 1;
    const int32_t steps = n * n - 1;
    for (int32_t k = 0; k < steps; ++k) {
        const int32_t letter = ValueOf(code[3 + static_cast<size_t>(k / StepsPerLetter)]);
        const auto direction = static_cast<size_t>(letter >> (2 * (StepsPerLetter - 1 - k % StepsPerLetter)) & 3);
        x += StepX[direction];
        y += StepY[direction];
        if (x < 1 || x > n || y < 1 || y > n) {
            return "der Weg verlässt das Brett";
        }
        // Zero means not yet visited. As no cell is entered twice, n² - 1 steps fill the board,
        // and no test for a complete path is needed.
        if (read.Solution[x][y] != 0) {
            return "der Weg kommt auf ein Feld zurück";
        }
        read.Solution[x][y] = k + 2;
    }
    // The last letter's unused steps are zero, so that every puzzle has one
    // code.
    const int32_t spare = static_cast<int32_t>(code.size() - 4) * StepsPerLetter - steps;
    // For side 6, spare is 12 * 3 - 35 = 1 and the mask 3; the other sides have none, and the mask
    // is 0.
    if ((ValueOf(code[code.size() - 2]) & ((1 << (2 * spare)) - 1)) != 0) {
        return "überzählige Schritte";
    }
    for (int32_t cx = 1; cx <= n; ++cx) {
        for (int32_t cy = 1; cy <= n; ++cy) {
            if (OnRing(cx, cy, n)) {
                read.Givens[cx][cy] = read.Solution[cx][cy];
                read.Board[cx][cy] = read.Solution[cx][cy];
                read.Used[static_cast<size_t>(read.Solution[cx][cy])] = 1;
            }
        }
    }
    g = read;
    return "";
}
