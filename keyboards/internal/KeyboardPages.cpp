/*
 * Picks the keyboards of an entry dialog by a numeric kind and adds them to its tab widget. A
 * table gives each kind up to two pages; addPages() creates those keyboards and keeps their
 * pointers in the members, from which wire() later connects the ones that exist. addPages()
 * therefore has to come before wire().
 */
#include "KeyboardPages.h"

#include <QTabWidget>

#include <array>

namespace {

enum class Page
{
    None,
    Numeric,
    Full,
    Measurement,
    Angle,
    Function
};

struct KindPages
{
    int kind;
    Page first;
    Page second;
    bool digitsOnly; // the numeric keypad without its minus and decimal keys
};

// Entries are found by their kind field, not by position, and first becomes the left tab. Kind 2
// shows Full and then Numeric, kind 8 the reverse, and kind 6 no page at all.
constexpr std::array kinds = {
    KindPages {0, Page::Numeric, Page::None, false},
    KindPages {1, Page::Full, Page::None, false},
    KindPages {2, Page::Full, Page::Numeric, false},
    KindPages {3, Page::Measurement, Page::None, false},
    KindPages {4, Page::Angle, Page::None, false},
    KindPages {5, Page::Numeric, Page::None, true},
    KindPages {6, Page::None, Page::None, false},
    KindPages {7, Page::Function, Page::None, false},
    KindPages {8, Page::Numeric, Page::Full, false},
};

} // namespace

void KeyboardPages::addPages(QTabWidget *tabs, int kind)
{
    const auto found = std::find_if(
        kinds.begin(), kinds.end(), [kind](const KindPages &entry) { return entry.kind == kind; });
    if (found == kinds.end())
        return;
    // Tab titles are fixed words of the dialog, not translated.
    for (const Page page : {found->first, found->second}) {
        switch (page) {
        case Page::None:
            break;
        case Page::Numeric:
            // Created without a parent; addTab() hands it to the tab widget.
            numeric = new WzKBNumeric;
            if (found->digitsOnly) {
                // Both names must exist in the numeric keypad, as hide() is called directly on the
                // result.
                numeric->key(QStringLiteral("neg"))->hide();
                numeric->key(QStringLiteral("dp"))->hide();
            }
            tabs->addTab(numeric, QStringLiteral("Number"));
            break;
        case Page::Full:
            full = new WzKBFull;
            tabs->addTab(full, QStringLiteral("Main"));
            break;
        case Page::Measurement:
            measurement = new WzKBMeasurement;
            tabs->addTab(measurement, QStringLiteral("Main"));
            break;
        case Page::Angle:
            angle = new WzKBAngle;
            tabs->addTab(angle, QStringLiteral("Main"));
            break;
        case Page::Function:
            function = new WzKBFunction;
            tabs->addTab(function, QStringLiteral("Main"));
            break;
        }
    }
}
