#pragma once

#include <QList>
#include <QSizePolicy>

#include <span>

// The keys of every keyboard, declared once: the forms are built, the keys wired and pressed,
// and the tests driven from these tables. Texts are UTF-8; a caption is the form's source text
// (translated at run time in the keyboard's context), a typed text is equation text and never
// translated.

// What pressing a key does.
enum class KeyAction
{
    Type, // types its typed text
    TypeCaption, // types its current caption (the keypads' locale decimal point)
    Letter, // the full keyboard's letters: small, or capital once after Shift
    ShiftDependent, // types its shifted text once after Shift, else its typed text
    Shift, // runs the keyboard's own shift slot
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
};

// The size, font and colour of a group of keys.
enum class KeyLook
{
    Plain, // 40 x 40 up to 48 wide, Arial 10 bold
    PaleGreenKey, // the same in pale green: the full keyboard's letters and question mark
    FullEnter,
    WideSpace,
    Bracket,
    BracketLarge,
    PadSign,
    PadMinus,
    PadPlus,
    Digit,
    Zero,
    PadArrow,
    EditKey,
    FunctionLetter,
    FunctionLetterTool,
    FunctionVariable,
    FunctionName,
    FunctionRoot,
    FunctionSymbol,
    FunctionDegree,
    FunctionSpace,
    FunctionEnter,
    GreekLetter,
    GreekEnter,
    KeypadArrow,
    KeypadExtra,
};

struct KeyLookStyle
{
    KeyLook look;
    int minimumWidth;
    int minimumHeight;
    int maximumWidth; // 16777215: unlimited
    QSizePolicy::Policy horizontal;
    QSizePolicy::Policy vertical;
    int pointSize;
    bool bold;
    const char *styleSheet; // nullptr: none of its own
    bool toolButton; // a QToolButton rather than a QPushButton
};

const KeyLookStyle &keyLookStyle(KeyLook look);

// Where a key sits: the layout it belongs to (an index into its form's sections) and, in a
// grid, its cell and spans; in a row, its column orders the keys.
struct KeyPlace
{
    int section = 0;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

struct KeyboardKey
{
    const char *name; // object name of the button; nullptr for a slot that no key calls
    const char *slot;
    const char *caption;
    const char *typed; // nullptr for keys that type nothing
    KeyAction action;
    KeyPlace place;
    KeyLook look;
    const char *shiftCaption = nullptr; // shift-dependent keys only
    const char *shiftTyped = nullptr;

    // The slot a key calls when it is not the key's own name.
    constexpr KeyboardKey calls(const char *otherSlot) const
    {
        KeyboardKey key = *this;
        key.slot = otherSlot;
        return key;
    }
    constexpr KeyboardKey withShift(const char *caption, const char *text) const
    {
        KeyboardKey key = *this;
        key.shiftCaption = caption;
        key.shiftTyped = text;
        return key;
    }
};

// A layout of a form. Sections are created in table order and added to their parent section
// (or to the form's top-level row when the parent is -1).
enum class SectionKind
{
    Row,
    Column,
    Grid,
    VerticalSpacer
};
struct KeyboardSection
{
    const char *name;
    int parent;
    SectionKind kind;
    int spacing = -1; // -1: Qt's default
    int leadingSpacers = 0; // horizontal spacers before the keys of a row
    int trailingSpacers = 0;
    int stretch = 0; // stretch in the parent layout
};

// Keys declared once and placed on several keyboards: a section of -1 keeps the keys' own.
struct KeyGroup
{
    std::span<const KeyboardKey> keys;
    int section = -1;
    int columnOffset = 0;
};

struct KeyboardForm
{
    const char *objectName;
    const char *context; // translation context of the captions and the title
    const char *windowTitle;
    int width;
    int height;
    int topMargin;
    int topSpacing; // -1: Qt's default
    const char *topLayout;
    std::span<const KeyboardSection> sections;
    std::span<const KeyGroup> groups;
};

// Every key of a form with its place resolved, in form order.
QList<KeyboardKey> formKeys(const KeyboardForm &form);

const KeyboardForm &fullKeyboardForm();
const KeyboardForm &functionKeyboardForm();
const KeyboardForm &greekKeyboardForm();
const KeyboardForm &numericKeyboardForm();
const KeyboardForm &angleKeyboardForm();
const KeyboardForm &measurementKeyboardForm();

namespace KeyColour {
inline constexpr const char *paleGreen = "background-color: rgb(192, 255, 178);";
inline constexpr const char *paleCyan = "background-color: rgb(180, 255, 249);";
inline constexpr const char *cream = "background-color: rgb(255, 252, 213);";
} // namespace KeyColour

inline constexpr const char *backspaceIconPath = ":/Keyboard/Resources/backspace.svg";
