/*
 * Holds the keyboards as constant tables and hands them out as forms. A namespace for a keyboard,
 * or for the family of keypads, has enums of section indices, matching tables of layouts, keys and
 * lists of groups; key tables used by several keyboards stand before them. A form ties sections
 * and groups together through spans, and formKeys() flattens the groups into one list with each
 * key's final place. Keys name a look, which keyLookStyle() turns into sizes, font and colour.
 */
#include "KeyTables.h"

#include <array>

namespace {

using Policy = QSizePolicy::Policy;
// Equals Qt's QWIDGETSIZE_MAX, the maximum a widget has by default, so a key with this width, such
// as the space bar, can grow without a limit of its own.
constexpr int unlimited = 16777215;
constexpr Policy minimum = QSizePolicy::Minimum;
constexpr Policy expanding = QSizePolicy::Expanding;
constexpr Policy minimumExpanding = QSizePolicy::MinimumExpanding;

using KeyColour::cream;
using KeyColour::paleCyan;
using KeyColour::paleGreen;

// Indexed by KeyLook.
constexpr std::array<KeyLookStyle, 26> lookStyles = {{
    {KeyLook::Plain, 40, 40, 48, minimumExpanding, expanding, 10, true, nullptr, false},
    {KeyLook::PaleGreenKey, 40, 40, 48, minimumExpanding, expanding, 10, true, paleGreen, false},
    {KeyLook::FullEnter, 80, 40, 80, expanding, expanding, 10, true, paleGreen, false},
    {KeyLook::WideSpace, 40, 40, unlimited, minimumExpanding, expanding, 10, true, nullptr, false},
    {KeyLook::Bracket, 24, 0, 48, minimumExpanding, expanding, 10, true, nullptr, false},
    {KeyLook::BracketLarge, 24, 0, 48, minimumExpanding, expanding, 14, true, nullptr, false},
    {KeyLook::PadSign, 40, 0, 80, minimum, expanding, 14, false, nullptr, false},
    {KeyLook::PadMinus, 40, 0, 80, minimum, expanding, 18, false, nullptr, false},
    {KeyLook::PadPlus, 40, 0, 80, minimum, expanding, 15, true, nullptr, false},
    {KeyLook::Digit, 40, 0, 80, minimum, expanding, 13, true, paleCyan, false},
    {KeyLook::Zero, 80, 0, 160, expanding, expanding, 13, true, paleCyan, false},
    {KeyLook::PadArrow, 40, 40, 40, expanding, expanding, 15, true, nullptr, false},
    {KeyLook::EditKey, 40, 40, 70, expanding, expanding, 10, true, nullptr, false},
    {KeyLook::FunctionLetter, 24, 0, 48, minimumExpanding, expanding, 10, true, nullptr, false},
    {KeyLook::FunctionLetterTool, 24, 0, 48, minimumExpanding, expanding, 10, true, nullptr, true},
    {KeyLook::FunctionVariable, 30, 40, 70, expanding, expanding, 14, true, cream, false},
    {KeyLook::FunctionName, 40, 40, 80, minimumExpanding, expanding, 10, true, paleGreen, false},
    {KeyLook::FunctionRoot, 40, 40, 80, minimumExpanding, expanding, 13, true, paleGreen, false},
    {KeyLook::FunctionSymbol, 40, 40, 80, minimumExpanding, expanding, 12, true, paleGreen, false},
    {KeyLook::FunctionDegree, 40, 40, 80, minimumExpanding, expanding, 16, true, paleGreen, false},
    {KeyLook::FunctionSpace, 40, 40, unlimited, expanding, expanding, 10, true, nullptr, false},
    {KeyLook::FunctionEnter, 40, 40, 70, expanding, expanding, 10, true, nullptr, false},
    {KeyLook::GreekLetter, 40, 40, 48, minimumExpanding, expanding, 14, false, paleGreen, false},
    // The widest Enter of the letter block: never narrower than its own minimum.
    {KeyLook::GreekEnter, 80, 40, 80, expanding, expanding, 10, true, paleGreen, false},
    {KeyLook::KeypadArrow, 40, 40, 70, expanding, expanding, 15, true, nullptr, false},
    {KeyLook::KeypadExtra, 40, 0, 80, minimum, expanding, 13, true, paleGreen, false},
}};

// Compares each row's look with its index, at compile time. FullEnter has the value 2, so
// lookStyles[2] must be its row. The loop walks the rows and not the enumerators, so a new look
// needs its row at the matching position and a larger array size.
constexpr bool stylesFollowLooks()
{
    for (std::size_t i = 0; i < lookStyles.size(); ++i) {
        if (static_cast<std::size_t>(lookStyles[i].look) != i)
            return false;
    }
    return true;
}
static_assert(stylesFollowLooks(), "the look styles are indexed by their look");

// A key that types a text of its own.
constexpr KeyboardKey typing(
    const char *name, const char *caption, const char *typed, KeyPlace place, KeyLook look)
{
    // The name doubles as the slot; calls() replaces the slot where they differ, as for "divide",
    // which calls "division". Caption and text are separate: "subtract" shows an en dash but types
    // "-".
    return {name, name, caption, typed, KeyAction::Type, place, look};
}

// A key that types exactly its caption.
constexpr KeyboardKey same(const char *name, const char *caption, KeyPlace place, KeyLook look)
{
    // Fits only captions that a button shows unchanged. Qt takes a single & in a button's text as
    // a shortcut marker, so the ampersand key goes through typing() with the caption "&&" and the
    // text "&".
    return typing(name, caption, caption, place, look);
}

// A key that types nothing: an editing command or Shift.
constexpr KeyboardKey command(const char *name, const char *slot, const char *caption,
    KeyAction action, KeyPlace place, KeyLook look)
{
    // Name and slot are given separately because they can differ: "bs" calls "bspace". The typed
    // text is null, so code that handles a key has to look at its action before it reads the text.
    return {name, slot, caption, nullptr, action, place, look};
}

// A letter of the full keyboard: small, or capital once after Shift.
constexpr KeyboardKey letter(const char *small, const char *capital, KeyPlace place)
{
    // One string serves as name, slot, caption and typed text: "q" gives all four. The shifted
    // text stays null, so the capital is found only in shiftCaption; the ShiftDependent keys carry
    // both.
    return KeyboardKey {small, small, small, small, KeyAction::Letter, place, KeyLook::PaleGreenKey}
        .withShift(capital, nullptr);
}

// A Greek letter: its captions are the letter itself, its texts equation words.
constexpr KeyboardKey greekLetter(const char *name, const char *small, const char *capital,
    const char *typed, const char *shiftTyped, KeyPlace place)
{
    return KeyboardKey {
        name, name, small, typed, KeyAction::ShiftDependent, place, KeyLook::GreekLetter}
        .withShift(capital, shiftTyped);
}

// The pad of digits, operators and editing keys that the full, function and Greek keyboards
// share; the section is the pad grid of the keyboard that places it.
constexpr std::array padKeys = {
    command("bs", "bspace", "BS", KeyAction::Backspace, {0, 0, 0}, KeyLook::EditKey),
    command("del", "delte", "DEL", KeyAction::Delete, {0, 0, 2}, KeyLook::EditKey),
    same("caret", "^", {0, 0, 3}, KeyLook::PadSign),
    same("divide", "/", {0, 0, 4}, KeyLook::PadSign).calls("division"),
    same("multiply", "*", {0, 0, 5}, KeyLook::PadSign),
    typing("subtract", "\u2013", "-", {0, 0, 6}, KeyLook::PadMinus),
    same("n7", "7", {0, 1, 3}, KeyLook::Digit),
    same("n8", "8", {0, 1, 4}, KeyLook::Digit),
    same("n9", "9", {0, 1, 5}, KeyLook::Digit),
    same("add", "+", {0, 1, 6, 2, 1}, KeyLook::PadPlus),
    same("n4", "4", {0, 2, 3}, KeyLook::Digit),
    same("n5", "5", {0, 2, 4}, KeyLook::Digit),
    same("n6", "6", {0, 2, 5}, KeyLook::Digit),
    command("up", "uparrow", "\u25b2", KeyAction::Up, {0, 3, 1}, KeyLook::PadArrow),
    same("n1", "1", {0, 3, 3}, KeyLook::Digit),
    same("n2", "2", {0, 3, 4}, KeyLook::Digit),
    same("n3", "3", {0, 3, 5}, KeyLook::Digit),
    same("equal", "=", {0, 3, 6, 2, 1}, KeyLook::PadPlus).calls("equals"),
    command("left", "leftarrow", "\u25c4", KeyAction::Left, {0, 4, 0}, KeyLook::PadArrow),
    command("down", "downarrow", "\u25bc", KeyAction::Down, {0, 4, 1}, KeyLook::PadArrow),
    command("right", "rightarrow", "\u25ba", KeyAction::Right, {0, 4, 2}, KeyLook::PadArrow),
    same("n0", "0", {0, 4, 3, 1, 2}, KeyLook::Zero),
    same("dp", ".", {0, 4, 5}, KeyLook::Digit),
};

// Brackets and comparison signs of the full and function keyboards; each adds its own semicolon.
constexpr std::array bracketKeys = {
    same("openp", "(", {0, 0, 0}, KeyLook::Bracket),
    same("closep", ")", {0, 0, 1}, KeyLook::Bracket),
    same("openb", "{", {0, 1, 0}, KeyLook::Bracket),
    same("closeb", "}", {0, 1, 1}, KeyLook::Bracket),
    same("opens", "[", {0, 2, 0}, KeyLook::Bracket),
    same("closes", "]", {0, 2, 1}, KeyLook::Bracket),
    same("lt", "<", {0, 3, 0}, KeyLook::Bracket),
    same("gt", ">", {0, 3, 1}, KeyLook::Bracket),
    typing("lte", "\u2264", "<=", {0, 4, 0}, KeyLook::Bracket),
    typing("gte", "\u2265", ">=", {0, 4, 1}, KeyLook::Bracket),
    same("comma", ",", {0, 5, 1}, KeyLook::BracketLarge),
};

// The digits of the numeric, angle and measurement keypads, placed as on the numeric keypad.
// The decimal key types whatever it shows: the constructors show the locale's decimal point.
constexpr std::array keypadDigitKeys = {
    same("n7", "7", {0, 0, 1}, KeyLook::Digit),
    same("n8", "8", {0, 0, 2}, KeyLook::Digit),
    same("n9", "9", {0, 0, 3}, KeyLook::Digit),
    same("n4", "4", {0, 1, 1}, KeyLook::Digit),
    same("n5", "5", {0, 1, 2}, KeyLook::Digit),
    same("n6", "6", {0, 1, 3}, KeyLook::Digit),
    same("n1", "1", {0, 2, 1}, KeyLook::Digit),
    same("n2", "2", {0, 2, 2}, KeyLook::Digit),
    same("n3", "3", {0, 2, 3}, KeyLook::Digit),
    same("n0", "0", {0, 3, 1, 1, 2}, KeyLook::Zero),
    KeyboardKey {"dp", "dp", ".", nullptr, KeyAction::TypeCaption, {0, 3, 3}, KeyLook::Digit},
};

constexpr std::array keypadEditKeys = {
    command("bs", "bspace", "BS", KeyAction::Backspace, {0, 0, 0}, KeyLook::EditKey),
    command("del", "delte", "DEL", KeyAction::Delete, {0, 0, 1}, KeyLook::EditKey),
    command("left", "leftarrow", "\u25c4", KeyAction::Left, {0, 1, 0}, KeyLook::KeypadArrow),
    command("right", "rightarrow", "\u25ba", KeyAction::Right, {0, 1, 1}, KeyLook::KeypadArrow),
};

// A table of its own, so that a keypad can leave the minus out, as the measurement keypad does.
// Column 4 puts it to the right of the digits, which take columns 1 to 3, in the row of 7, 8 and
// 9.
constexpr std::array keypadMinusKey = {
    same("neg", "-", {0, 0, 4}, KeyLook::Digit),
};

// The full keyboard.
namespace full {

// Each enumerator is the index of its entry in the sections table below, and serves there as a
// parent and in the keys as their section. The two lists must stay in step: an entry inserted in
// one alone would move later keys into other layouts.
enum Section
{
    Main,
    Row1,
    Row2,
    Row3,
    Row4,
    Row5,
    Row5Column,
    ShiftRow,
    Row5Grid,
    Brackets,
    Pad
};
// A parent stands before its children, as sections are created in table order: Row5 is 5, its
// child Row5Column 6, and ShiftRow inside that 7. The spacers indent the letter rows against each
// other, with one before Row2 and Row4 but two before Row3. Stretch 10 gives Row5Column the spare
// width of its row.
constexpr std::array sections = {
    KeyboardSection {"verticalLayout_2", -1, SectionKind::Column, 2},
    KeyboardSection {"horizontalLayout_4", Main, SectionKind::Row, 2},
    KeyboardSection {"horizontalLayout", Main, SectionKind::Row, 2, 1, 1},
    KeyboardSection {"horizontalLayout_2", Main, SectionKind::Row, 2, 2, 0},
    KeyboardSection {"horizontalLayout_3", Main, SectionKind::Row, 2, 1, 1},
    KeyboardSection {"horizontalLayout_6", Main, SectionKind::Row, 2},
    KeyboardSection {"verticalLayout", Row5, SectionKind::Column, -1, 0, 0, 10},
    KeyboardSection {"horizontalLayout_5", Row5Column, SectionKind::Row, 2},
    KeyboardSection {"gridLayout_4", Row5, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_2", -1, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_3", -1, SectionKind::Grid, 2},
};

// These keys name their own sections. The semicolon goes straight into Brackets at row 5, column
// 0, the cell that the shared table leaves free beside the comma, because here it has a shifted
// colon. The last entry has no name, so code that builds buttons must test for that, or it would
// add one to Main.
constexpr std::array keys = {
    typing("degrees", "\u00b0", "`", {Row1, 0, 0}, KeyLook::Plain).calls("degree"),
    same("tilde", "~", {Row1, 0, 1}, KeyLook::Plain),
    same("exclamation", "!", {Row1, 0, 2}, KeyLook::Plain),
    same("at", "@", {Row1, 0, 3}, KeyLook::Plain),
    same("hash", "#", {Row1, 0, 4}, KeyLook::Plain),
    same("dollar", "$", {Row1, 0, 5}, KeyLook::Plain),
    same("percent", "%", {Row1, 0, 6}, KeyLook::Plain),
    typing("ampersand", "&&", "&", {Row1, 0, 7}, KeyLook::Plain),
    same("underline", "_", {Row1, 0, 8}, KeyLook::Plain).calls("underscore"),
    same("abs", "|", {Row1, 0, 9}, KeyLook::Plain),
    same("backslash", "\\", {Row1, 0, 10}, KeyLook::Plain),
    KeyboardKey {
        "quotes", "quotes", "'", "'", KeyAction::ShiftDependent, {Row1, 0, 11}, KeyLook::Plain}
        .withShift("\"", "\""),
    letter("q", "Q", {Row2, 0, 0}),
    letter("w", "W", {Row2, 0, 1}),
    letter("e", "E", {Row2, 0, 2}),
    letter("r", "R", {Row2, 0, 3}),
    letter("t", "T", {Row2, 0, 4}),
    letter("y", "Y", {Row2, 0, 5}),
    letter("u", "U", {Row2, 0, 6}),
    letter("i", "I", {Row2, 0, 7}),
    letter("o", "O", {Row2, 0, 8}),
    letter("p", "P", {Row2, 0, 9}),
    letter("a", "A", {Row3, 0, 0}),
    letter("s", "S", {Row3, 0, 1}),
    letter("d", "D", {Row3, 0, 2}),
    letter("f", "F", {Row3, 0, 3}),
    letter("g", "G", {Row3, 0, 4}),
    letter("h", "H", {Row3, 0, 5}),
    letter("j", "J", {Row3, 0, 6}),
    letter("k", "K", {Row3, 0, 7}),
    letter("l", "L", {Row3, 0, 8}),
    typing("enter", "Enter", "\r\n", {Row3, 0, 9}, KeyLook::FullEnter),
    letter("z", "Z", {Row4, 0, 0}),
    letter("x", "X", {Row4, 0, 1}),
    letter("c", "C", {Row4, 0, 2}),
    letter("v", "V", {Row4, 0, 3}),
    letter("b", "B", {Row4, 0, 4}),
    letter("n", "N", {Row4, 0, 5}),
    letter("m", "M", {Row4, 0, 6}),
    same("question", "?", {Row4, 0, 7}, KeyLook::PaleGreenKey),
    command("shift", "shift", "Shift", KeyAction::Shift, {ShiftRow, 0, 0}, KeyLook::Plain),
    typing("space", "", " ", {ShiftRow, 0, 1}, KeyLook::WideSpace),
    KeyboardKey {"semicolon", "semicolon", ";", ";", KeyAction::ShiftDependent, {Brackets, 5, 0},
        KeyLook::BracketLarge}
        .withShift(":", ":"),
    // A slot without a key of its own, kept for hosts that type theta through it.
    KeyboardKey {nullptr, "theta", nullptr, "th", KeyAction::Type, {}, KeyLook::Plain},
};

// The enumerators here override the section 0 of the shared tables: brackets go to 9 and the pad
// to 10. formKeys() keeps the order of this list, so the full keyboard's own keys come first.
constexpr std::array groups = {
    KeyGroup {keys},
    KeyGroup {bracketKeys, Brackets},
    KeyGroup {padKeys, Pad},
};

} // namespace full

// The function keyboard.
namespace function {

enum Section
{
    Letters,
    Middle,
    Variables,
    UpperSpacer,
    Functions,
    LowerSpacer,
    BottomRow,
    BottomColumn,
    SpaceRow,
    BottomGrid,
    Brackets,
    Pad
};
// Middle is a stack in the order of its children here: variables, spacer, functions, spacer,
// bottom row. Moving a spacer entry would move the gap on the form and also shift the indices, so
// the enum has to follow.
constexpr std::array sections = {
    KeyboardSection {"verticalLayout", -1, SectionKind::Column, 2},
    KeyboardSection {"verticalLayout_2", -1, SectionKind::Column, 2},
    KeyboardSection {"horizontalLayout", Middle, SectionKind::Row, 2},
    KeyboardSection {"verticalSpacer", Middle, SectionKind::VerticalSpacer},
    KeyboardSection {"gridLayout", Middle, SectionKind::Grid, 2},
    KeyboardSection {"verticalSpacer_2", Middle, SectionKind::VerticalSpacer},
    KeyboardSection {"horizontalLayout_3", Middle, SectionKind::Row},
    KeyboardSection {"verticalLayout_3", BottomRow, SectionKind::Column},
    KeyboardSection {"horizontalLayout_2", BottomColumn, SectionKind::Row, 2},
    KeyboardSection {"gridLayout_4", BottomRow, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_2", -1, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_3", -1, SectionKind::Grid, 2},
};

// Letters is a column, so its keys are numbered by row, 0 to 5; Variables is a row, numbered by
// column. The look of "b" has the sizes and font of its neighbours and differs in being a tool
// button. Here "abs" types "|", the same text as the full keyboard's "abs" key.
constexpr std::array keys = {
    same("a", "a", {Letters, 0, 0}, KeyLook::FunctionLetter),
    same("b", "b", {Letters, 1, 0}, KeyLook::FunctionLetterTool),
    same("c", "c", {Letters, 2, 0}, KeyLook::FunctionLetter),
    same("d", "d", {Letters, 3, 0}, KeyLook::FunctionLetter),
    same("k", "k", {Letters, 4, 0}, KeyLook::FunctionLetter),
    same("m", "m", {Letters, 5, 0}, KeyLook::FunctionLetter),
    same("x", "x", {Variables, 0, 0}, KeyLook::FunctionVariable),
    same("y", "y", {Variables, 0, 1}, KeyLook::FunctionVariable),
    same("z", "z", {Variables, 0, 2}, KeyLook::FunctionVariable),
    same("t", "t", {Variables, 0, 3}, KeyLook::FunctionVariable),
    same("r", "r", {Variables, 0, 4}, KeyLook::FunctionVariable),
    typing("theta", "\u03b8", "th", {Variables, 0, 5}, KeyLook::FunctionVariable),
    same("sin", "sin", {Functions, 0, 0}, KeyLook::FunctionName),
    same("cos", "cos", {Functions, 0, 1}, KeyLook::FunctionName),
    same("tan", "tan", {Functions, 0, 2}, KeyLook::FunctionName),
    same("asin", "asin", {Functions, 0, 3}, KeyLook::FunctionName),
    same("acos", "acos", {Functions, 0, 4}, KeyLook::FunctionName),
    same("atan", "atan", {Functions, 0, 5}, KeyLook::FunctionName),
    same("sec", "sec", {Functions, 1, 0}, KeyLook::FunctionName),
    same("cosec", "cosec", {Functions, 1, 1}, KeyLook::FunctionName),
    same("cot", "cot", {Functions, 1, 2}, KeyLook::FunctionName),
    same("log", "log", {Functions, 1, 3}, KeyLook::FunctionName),
    same("ln", "ln", {Functions, 1, 4}, KeyLook::FunctionName),
    typing("sqrt", "\u221a", "sqrt", {Functions, 1, 5}, KeyLook::FunctionRoot),
    same("root", "root", {Functions, 2, 0}, KeyLook::FunctionName),
    typing("abs", "abs", "|", {Functions, 2, 1}, KeyLook::FunctionName),
    typing("integral", "\u222b", "int", {Functions, 2, 2}, KeyLook::FunctionSymbol),
    typing("degree", "\u00b0", "`", {Functions, 2, 3}, KeyLook::FunctionDegree),
    typing("pi", "\u03c0", "pi", {Functions, 2, 4}, KeyLook::FunctionSymbol),
    same("e", "e", {Functions, 2, 5}, KeyLook::FunctionSymbol),
    typing("space", "", " ", {SpaceRow, 0, 0}, KeyLook::FunctionSpace),
    typing("enter", "Enter", "\r\n", {SpaceRow, 0, 1}, KeyLook::FunctionEnter),
    same("semicolon", ";", {Brackets, 5, 0}, KeyLook::BracketLarge),
};

// Same shared tables as on the full keyboard, but Brackets is 10 and Pad 11 here. That is why the
// section is set by the group and not in the shared keys.
constexpr std::array groups = {
    KeyGroup {keys},
    KeyGroup {bracketKeys, Brackets},
    KeyGroup {padKeys, Pad},
};

} // namespace function

// The Greek keyboard: letters on the places of a Latin keyboard's letters, named after them.
namespace greek {

enum Section
{
    Letters,
    Row1,
    Row2,
    Row3,
    Row4,
    ShiftRow,
    Row4Grid,
    Pad
};
// The spacers shift the rows: Row1 has one before its seven keys and two after, Row2 two before
// its ten keys and none after. Row4 is a column despite its name.
constexpr std::array sections = {
    KeyboardSection {"verticalLayout", -1, SectionKind::Column, 2},
    KeyboardSection {"horizontalLayout", Letters, SectionKind::Row, 2, 1, 2},
    KeyboardSection {"horizontalLayout_2", Letters, SectionKind::Row, 2, 2, 0},
    KeyboardSection {"horizontalLayout_3", Letters, SectionKind::Row, 2, 1, 1},
    KeyboardSection {"verticalLayout_2", Letters, SectionKind::Column, 6},
    KeyboardSection {"horizontalLayout_4", Row4, SectionKind::Row, 2},
    KeyboardSection {"gridLayout", Row4, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_2", -1, SectionKind::Grid, 2},
};

// The capitals that look like Latin letters type those letters; "N" completes the set for nu.
constexpr std::array keys = {
    greekLetter("w", "\u03b5", "\u0395", "ep", "E", {Row1, 0, 0}),
    greekLetter("e", "\u03c1", "\u03a1", "rh", "RH", {Row1, 0, 1}),
    greekLetter("r", "\u03c4", "\u03a4", "ta", "T", {Row1, 0, 2}),
    greekLetter("y", "\u03b8", "\u0398", "th", "TH", {Row1, 0, 3}),
    greekLetter("u", "\u03b9", "\u0399", "io", "I", {Row1, 0, 4}),
    greekLetter("i", "\u03bf", "\u039f", "o", "O", {Row1, 0, 5}),
    greekLetter("o", "\u03c0", "\u03a0", "pi", "PI", {Row1, 0, 6}),
    greekLetter("a", "\u03b1", "\u0391", "al", "A", {Row2, 0, 0}),
    greekLetter("s", "\u03c3", "\u03a3", "si", "SI", {Row2, 0, 1}),
    greekLetter("d", "\u03b4", "\u0394", "de", "DE", {Row2, 0, 2}),
    greekLetter("f", "\u03d5", "\u03a6", "ph", "PH", {Row2, 0, 3}),
    greekLetter("g", "\u03b3", "\u0393", "ga", "GA", {Row2, 0, 4}),
    greekLetter("h", "\u03b7", "\u0397", "et", "H", {Row2, 0, 5}),
    greekLetter("j", "\u03be", "\u039e", "xi", "XI", {Row2, 0, 6}),
    greekLetter("k", "\u03ba", "\u039a", "ka", "K", {Row2, 0, 7}),
    greekLetter("l", "\u03bb", "\u039b", "la", "LA", {Row2, 0, 8}),
    typing("enter", "Enter", "\r\n", {Row2, 0, 9}, KeyLook::GreekEnter),
    greekLetter("z", "\u03b6", "\u0396", "ze", "Z", {Row3, 0, 0}),
    greekLetter("x", "\u03c7", "\u03a7", "ch", "X", {Row3, 0, 1}),
    greekLetter("c", "\u03c8", "\u03a8", "ps", "PS", {Row3, 0, 2}),
    greekLetter("v", "\u03c9", "\u03a9", "om", "OM", {Row3, 0, 3}),
    greekLetter("b", "\u03b2", "\u0392", "be", "B", {Row3, 0, 4}),
    greekLetter("n", "\u03bd", "\u039d", "nu", "N", {Row3, 0, 5}),
    greekLetter("m", "\u03bc", "\u039c", "mu", "M", {Row3, 0, 6}),
    command("shift", "shift", "Shift", KeyAction::Shift, {ShiftRow, 0, 0}, KeyLook::Plain),
    typing("space", "", " ", {ShiftRow, 0, 1}, KeyLook::WideSpace),
};

constexpr std::array groups = {
    KeyGroup {keys},
    KeyGroup {padKeys, Pad},
};

} // namespace greek

// The numeric, angle and measurement keypads: a pad, an editing column and, on the measurement
// keyboard, a block of units between them.
namespace keypad {

enum Section
{
    Pad,
    EditColumn,
    EditSpacer,
    EditGrid
};
// In EditColumn the spacer is added before the grid, which puts the edit keys under the gap. Both
// the numeric and the angle form point at this table, so a change shows on both.
constexpr std::array sections = {
    KeyboardSection {"gridLayout_4", -1, SectionKind::Grid, 2},
    KeyboardSection {"verticalLayout_2", -1, SectionKind::Column, 6},
    KeyboardSection {"verticalSpacer", EditColumn, SectionKind::VerticalSpacer},
    KeyboardSection {"gridLayout", EditColumn, SectionKind::Grid, 6},
};

// Gives 16 keys: 11 for the digits and decimal point, the minus, and 4 for editing. The zero spans
// columns 1 and 2, and its look allows 80 to 160 in width, twice the 40 to 80 of a digit.
constexpr std::array numericGroups = {
    KeyGroup {keypadDigitKeys, Pad},
    KeyGroup {keypadMinusKey, Pad},
    KeyGroup {keypadEditKeys, EditGrid},
};

// Column 5 follows the minus in column 4, and rows 0 to 3 line up with the four rows of digit
// keys.
constexpr std::array angleKeys = {
    typing("deg", "\u00b0", "`", {Pad, 0, 5}, KeyLook::KeypadExtra),
    same("rad", "r", {Pad, 1, 5}, KeyLook::KeypadExtra),
    typing("pi", "\u03c0", "pi", {Pad, 2, 5}, KeyLook::KeypadExtra),
    same("div", "/", {Pad, 3, 5}, KeyLook::KeypadExtra),
};

// The numeric groups with the angle keys put before the edit keys, 20 keys in all. The angle group
// sets no section because its keys already name Pad.
constexpr std::array angleGroups = {
    KeyGroup {keypadDigitKeys, Pad},
    KeyGroup {keypadMinusKey, Pad},
    KeyGroup {angleKeys},
    KeyGroup {keypadEditKeys, EditGrid},
};

// A separate enum, because Units at index 1 moves everything after it up by one: the edit grid is
// 4 here and 3 in the other keypads. Index 3 is the spacer here, so the two sets must not be
// mixed.
enum MeasurementSection
{
    Digits,
    Units,
    UnitEditColumn,
    UnitEditSpacer,
    UnitEditGrid
};
constexpr std::array measurementSections = {
    KeyboardSection {"gridLayout_4", -1, SectionKind::Grid, 2},
    KeyboardSection {"gridLayout_2", -1, SectionKind::Grid, 6},
    KeyboardSection {"verticalLayout_2", -1, SectionKind::Column, 6},
    KeyboardSection {"verticalSpacer", UnitEditColumn, SectionKind::VerticalSpacer},
    KeyboardSection {"gridLayout", UnitEditColumn, SectionKind::Grid, 6},
};

// Metric units in the first column, imperial in the second, points on their own.
constexpr std::array unitKeys = {
    same("mm", "mm", {Units, 0, 0}, KeyLook::KeypadExtra),
    same("inch", "\"", {Units, 0, 1}, KeyLook::KeypadExtra),
    same("pt", "pt", {Units, 0, 2}, KeyLook::KeypadExtra),
    same("cm", "cm", {Units, 1, 0}, KeyLook::KeypadExtra),
    same("ft", "'", {Units, 1, 1}, KeyLook::KeypadExtra),
    same("m", "m", {Units, 2, 0}, KeyLook::KeypadExtra),
    same("yd", "yd", {Units, 2, 1}, KeyLook::KeypadExtra),
    same("km", "km", {Units, 3, 0}, KeyLook::KeypadExtra),
    same("mi", "mi", {Units, 3, 1}, KeyLook::KeypadExtra),
};

// The offset of -1 closes the gap at column 0: the 7 moves from column 1 to 0, the zero from 1 to
// 0 with its span of 2 kept, and the decimal point from 3 to 2. A lower offset would give negative
// columns. The minus is left out.
constexpr std::array measurementGroups = {
    KeyGroup {keypadDigitKeys, Digits, -1},
    KeyGroup {unitKeys},
    KeyGroup {keypadEditKeys, UnitEditGrid},
};

} // namespace keypad

} // namespace

// Finds the row by index without a bounds check, which relies on the static_assert above and on
// the value being a real enumerator. The reference points into a static table and stays valid for
// the whole run.
const KeyLookStyle &keyLookStyle(KeyLook look)
{
    return lookStyles[static_cast<std::size_t>(look)];
}

// Appends a resolved copy of each key, group by group. On the measurement form, the 7 is stored
// with column 1 and comes out with column 0, and the backspace key goes from section 0 to 4. A
// form without groups gives an empty list.
QList<KeyboardKey> formKeys(const KeyboardForm &form)
{
    QList<KeyboardKey> keys;
    for (const KeyGroup &group : form.groups) {
        // Taken by value: the tables are constant and shared, so the place is changed on a copy.
        for (KeyboardKey key : group.keys) {
            // 0 is a real section, used for the keypads' digits, so only a negative value means
            // that the keys keep their own.
            if (group.section >= 0)
                key.place.section = group.section;
            key.place.column += group.columnOffset;
            keys.append(key);
        }
    }
    return keys;
}

// Built on the first call and then shared, so callers may keep the reference. The spans do not own
// their data, but the tables they point at live as long as the program.
const KeyboardForm &fullKeyboardForm()
{
    static const KeyboardForm form {"WzKBFull", "WzKBFull", "Form", 870, 228, 2, -1,
        "horizontalLayout_7", full::sections, full::groups};
    return form;
}

const KeyboardForm &functionKeyboardForm()
{
    static const KeyboardForm form {"wzkbfunction", "wzkbfunction", "Form", 651, 228, 2, -1,
        "horizontalLayout_4", function::sections, function::groups};
    return form;
}

const KeyboardForm &greekKeyboardForm()
{
    static const KeyboardForm form {"WzKBGreek", "WzKBGreek", "WzKBGreek", 789, 208, 11, 6,
        "horizontalLayout_5", greek::sections, greek::groups};
    return form;
}

// Shares keypad::sections with the angle form; the groups decide which keys appear.
const KeyboardForm &numericKeyboardForm()
{
    static const KeyboardForm form {"WzKBNumeric", "WzKBNumeric", "WzKBNumeric", 288, 170, 11, 6,
        "horizontalLayout_6", keypad::sections, keypad::numericGroups};
    return form;
}

const KeyboardForm &angleKeyboardForm()
{
    static const KeyboardForm form {"WzKBAngle", "WzKBAngle", "WzKBAngle", 330, 142, 11, 6,
        "horizontalLayout", keypad::sections, keypad::angleGroups};
    return form;
}

// Sections and groups must come from the same enum, since the section numbers in the groups index
// that table; here both are the measurement keypad's own.
const KeyboardForm &measurementKeyboardForm()
{
    static const KeyboardForm form {"WzKBMeasurement", "WzKBMeasurement", "WzKBMeasurement", 389,
        157, 11, 6, "horizontalLayout", keypad::measurementSections, keypad::measurementGroups};
    return form;
}
