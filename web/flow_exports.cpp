// The page's way to the game's flow: a few plain C calls over one flow, and
// the board's picture as a flat array of integers the page reads from the
// module's memory. Nothing of the game is decided on the page.
#include <emscripten.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/game_flow.h"
#include "game/puzzle_code.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"
#ifdef SERPINA_TEST_HOOKS
#include "puzzle/path_generator.h"
#endif

namespace {

std::unique_ptr<GameFlow> flow;

// Between two stretches of a long search the page gets its turn: the module
// yields to the browser's event loop and resumes where it stood. It yields
// at the generator's event pump, and between attempts once a frame's time
// has passed since it last yielded, so that no stretch holds the page long.
constexpr double YieldEvery = 16.0;  // ms
double lastYield = 0.0;

void Yield()
{
    emscripten_sleep(0);
    lastYield = emscripten_get_now();
}

void MakeFlow(std::unique_ptr<ClockRandom> random)
{
    flow = std::make_unique<GameFlow>(std::move(random), std::make_unique<RowVector>());
    flow->SetEventPump(Yield);
    flow->SetAttemptPause([] {
        if (emscripten_get_now() - lastYield >= YieldEvery) {
            Yield();
        }
    });
}

#ifdef SERPINA_TEST_HOOKS
// Tests only, never in the page's module: a page opened with #seed=N makes
// the games of the seed N, as the native tests' fixed-seed source does.
// The formatter would take the JavaScript in it for C++.
// clang-format off
EM_JS(double, PageSeed, (), {
    const found = /(?:^#|&)seed=([0-9]+)/.exec(typeof location === "undefined" ? "" : location.hash);
    return found ? Number(found[1]) : -1;
});
// clang-format on
#endif

std::unique_ptr<ClockRandom> PageRandom()
{
#ifdef SERPINA_TEST_HOOKS
    const double seed = PageSeed();
    if (seed >= 0) {
        return std::make_unique<ClockRandom>(static_cast<uint64_t>(seed));
    }
#endif
    return std::make_unique<ClockRandom>();
}

GameFlow& Flow()
{
    if (!flow) {
        MakeFlow(PageRandom());
    }
    return *flow;
}

int32_t Packed(const Rgb& c)
{
    return c.R << 16 | c.G << 8 | c.B;
}

// The picture as the page reads it: a header, then one record per cell in
// drawing order. The layout is mirrored in web/serpina.d.ts
// (PictureHeader, CellRecord), which web/board_picture.js reads it by.
constexpr std::array<MouseButton, 3> buttons{MouseButton::Left, MouseButton::Right, MouseButton::Middle};

// A saved game on its way out or in, and a refusal's reason.
std::string text;

constexpr int32_t HeaderSize = 10;
constexpr int32_t CellStride = 9;
std::vector<int32_t> picture;

// The number a cell's text shows, 0 for none. Not std::stoi, whose error
// path brought printf into the module (4 KB).
int32_t CellNumber(const std::string& shown)
{
    int32_t number = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), number);
    return number;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int serpina_first_game()
{
    return Flow().FirstGame() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int serpina_new_game()
{
    return Flow().NewGame() ? 1 : 0;
}

// The puzzle of a calendar date, made as a new game is; 0 when ignored
// (a game is being made, or no such day).
EMSCRIPTEN_KEEPALIVE int serpina_daily_game(int32_t year, int32_t month, int32_t day)
{
    return Flow().DailyGame(year, month, day) ? 1 : 0;
}

// button: 0 left, 1 right, 2 middle. The page maps its pointer events'
// buttons (0 left, 1 middle, 2 right) to these. 1 when the press was on
// the board.
EMSCRIPTEN_KEEPALIVE int32_t serpina_press(int32_t button, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (button < 0 || button > 2) {
        return 0;
    }
    return Flow().Press(buttons[static_cast<size_t>(button)], x, y, w, h) ? 1 : 0;
}

// The same presses on cell (x, y), from the keys.
EMSCRIPTEN_KEEPALIVE void serpina_press_cell(int32_t button, int32_t x, int32_t y)
{
    if (button < 0 || button > 2) {
        return;
    }
    Flow().PressCell(buttons[static_cast<size_t>(button)], x, y);
}

// 0 placed, 1 unchanged, 2 a given cell, 3 the number is taken, 4 no number
// of the board: EntryResult's order, mirrored in web/flow.js.
EMSCRIPTEN_KEEPALIVE int serpina_enter_number(int32_t x, int32_t y, int32_t number)
{
    return static_cast<int>(Flow().EnterNumber(x, y, number));
}

EMSCRIPTEN_KEEPALIVE int serpina_hint()
{
    return Flow().Hint() ? 1 : 0;
}

// The cursor's cell as x * 16 + y.
EMSCRIPTEN_KEEPALIVE int serpina_cursor()
{
    const BoardCursor c = Flow().Cursor();
    return c.X * 16 + c.Y;
}

// move: CursorMove's order, mirrored in web/flow.js.
EMSCRIPTEN_KEEPALIVE void serpina_move_cursor(int32_t move)
{
    if (move < 0 || move > static_cast<int32_t>(CursorMove::LastCell)) {
        return;
    }
    Flow().MoveCursor(static_cast<CursorMove>(move));
}

EMSCRIPTEN_KEEPALIVE int serpina_undo()
{
    return Flow().Undo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int serpina_redo()
{
    return Flow().Redo() ? 1 : 0;
}

// Bit 0: something to undo; bit 1: something to redo.
EMSCRIPTEN_KEEPALIVE int serpina_history()
{
    return (Flow().CanUndo() ? 1 : 0) | (Flow().CanRedo() ? 2 : 0);
}

EMSCRIPTEN_KEEPALIVE int serpina_shows_correct()
{
    return Flow().ShowsCorrect() ? 1 : 0;
}

// The saved game: serpina_save() writes it and returns its length; the page
// reads that many bytes at serpina_text().
EMSCRIPTEN_KEEPALIVE int serpina_save()
{
    text = Flow().Save();
    return static_cast<int>(text.size());
}

// Taking a saved game back: the page writes its bytes at
// serpina_text_buffer(length), then calls serpina_restore(); afterwards
// serpina_text() holds why it was refused, or nothing.
EMSCRIPTEN_KEEPALIVE char* serpina_text_buffer(int32_t length)
{
    text.assign(static_cast<size_t>(length < 0 ? 0 : length), '\0');
    return text.data();
}

EMSCRIPTEN_KEEPALIVE int serpina_restore()
{
#ifdef SERPINA_TEST_HOOKS
    // Tests only, never in the page's module: a kept text the module aborts
    // on, as it once did when a text cost it all its memory.
    if (text == "serpina test: abort") {
        std::abort();
    }
#endif
    text = Flow().Restore(text);
    return text.empty() ? 1 : 0;
}

// The longest text serpina_restore takes; the page refuses a longer one
// before it copies anything into the module.
EMSCRIPTEN_KEEPALIVE int serpina_longest_save()
{
    return static_cast<int>(MaxSavedText);
}

// The code of the puzzle on show, as serpina_save() writes the saved game.
EMSCRIPTEN_KEEPALIVE int serpina_puzzle_code()
{
    text = Flow().PuzzleCode();
    return static_cast<int>(text.size());
}

// A puzzle from its code, passed in as serpina_restore() takes a saved game;
// afterwards serpina_text() holds why it was refused, or nothing.
EMSCRIPTEN_KEEPALIVE int serpina_load_puzzle()
{
    text = Flow().LoadPuzzle(text);
    return text.empty() ? 1 : 0;
}

// Whether the code in the text buffer names a puzzle, without loading it (a
// link is checked before the player is asked to give up a game for it): 1,
// or 0 with serpina_text() holding why not.
EMSCRIPTEN_KEEPALIVE int serpina_check_puzzle_code()
{
    GameBoards scratch;
    text = ReadPuzzleCode(text, scratch);
    return text.empty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* serpina_text()
{
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int serpina_text_length()
{
    return static_cast<int>(text.size());
}

EMSCRIPTEN_KEEPALIVE void serpina_show_correct(int32_t ticked)
{
    Flow().ShowCorrect(ticked != 0);
}

EMSCRIPTEN_KEEPALIVE const int32_t* serpina_picture(int32_t w, int32_t h)
{
    const BoardPicture p = Flow().Picture(w, h);
    picture.assign(static_cast<size_t>(HeaderSize) + p.Cells.size() * CellStride, 0);
    int32_t* out = picture.data();
    *out++ = static_cast<int32_t>(p.Cells.size());
    *out++ = p.Geometry.CellSize;
    *out++ = PointsToPixels(p.Geometry.FontSize);
    *out++ = p.Frame.X1;
    *out++ = p.Frame.Y1;
    *out++ = p.Frame.X2;
    *out++ = p.Frame.Y2;
    *out++ = Packed(Colours::Navy);
    *out++ = Packed(Colours::Grey);
    *out++ = Packed(Colours::White);
    for (const CellPicture& c : p.Cells) {
        *out++ = c.X1;
        *out++ = c.Y1;
        *out++ = c.X2;
        *out++ = c.Y2;
        *out++ = Packed(c.Fill);
        *out++ = CellNumber(c.Text);
        *out++ = Packed(c.TextColour);
        *out++ = c.SolidBox ? 1 : 0;
        *out++ = Packed(c.BoxColour);
    }
    return picture.data();
}

EMSCRIPTEN_KEEPALIVE int serpina_solved()
{
    return Flow().Solved() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int serpina_busy()
{
    return Flow().Busy() ? 1 : 0;
}

#ifdef SERPINA_TEST_HOOKS
// Tests only, never in the page's module: a flow whose random source
// repeats the sequence of a seed, as the native tests seed theirs.
EMSCRIPTEN_KEEPALIVE void serpina_test_seed(double seed)
{
    MakeFlow(std::make_unique<ClockRandom>(static_cast<uint64_t>(seed)));
}

EMSCRIPTEN_KEEPALIVE double serpina_test_calls()
{
    return static_cast<double>(Flow().Generator().Calls());
}
#endif

}  // extern "C"
