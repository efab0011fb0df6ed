/*
 * Builds a one-row strip of left arrow, thumbnail row and right arrow, and stands between the row
 * and its users. Adding, clearing and selecting graphics go down to the row; the row's selection
 * and edit signals come back through two slots that emit the strip's own signals. setupUi has to
 * run before the rest of the constructor, since the icons and connections need the children it
 * creates.
 */
#include "WzFilmStrip.h"

#include "WzGraphicBase.h"
#include "WzGraphicThumbnails.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace {

// A minimumWidth of 30 pins the width to the maximum of 30, while 20 lets it follow the size hint
// between the two. 16777215 is Qt's largest widget size, so the height has no practical limit.
QPushButton *arrowButton(QWidget *parent, const QString &name, int minimumWidth)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    policy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
    button->setSizePolicy(policy);
    button->setMinimumSize(QSize(minimumWidth, 0));
    button->setMaximumSize(QSize(30, 16777215));
    button->setIconSize(QSize(25, 25));
    button->setFlat(true);
    return button;
}

void setWhiteIcon(QPushButton *button, const QString &icon)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, QColor(QStringLiteral("white")));
    button->setPalette(palette);
    // Without this Qt would not paint the palette's window colour behind the flat button.
    button->setAutoFillBackground(true);
    button->setIcon(QIcon(icon));
}

} // namespace

WzFilmStrip::WzFilmStrip(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    setWhiteIcon(m_left, QStringLiteral(":/WzFilmStrip/FilmStripLeft.png"));
    setWhiteIcon(m_right, QStringLiteral(":/WzFilmStrip/FilmStripRight.png"));
    connect(m_right, &QPushButton::pressed, m_thumbs, qOverload<>(&WzGraphicThumbnails::moveRight));
    connect(m_left, &QPushButton::pressed, m_thumbs, qOverload<>(&WzGraphicThumbnails::moveLeft));
    connect(m_thumbs, &WzGraphicThumbnails::selectionChanged, this, &WzFilmStrip::changeSelection);
    connect(m_thumbs, &WzGraphicThumbnails::editSelection, this, &WzFilmStrip::editSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Both arrows start hidden and nothing in this class shows them; they can be reached through
    // leftButton() and rightButton().
    m_left->hide();
    m_right->hide();
}

void WzFilmStrip::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzFilmStrip"));
    resize(507, 35);
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    setSizePolicy(policy);
    setMinimumSize(QSize(200, 16));
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setSpacing(3);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setContentsMargins(1, 1, 1, 1);
    m_left = arrowButton(this, QStringLiteral("left"), 30);
    m_horizontalLayout->addWidget(m_left);
    m_thumbs = new WzGraphicThumbnails(this);
    m_thumbs->setObjectName(QStringLiteral("thumbs"));
    m_thumbs->setSizePolicy(policy);
    m_horizontalLayout->addWidget(m_thumbs);
    m_right = arrowButton(this, QStringLiteral("right"), 20);
    m_horizontalLayout->addWidget(m_right);
    setWindowTitle(tr("WzFilmStrip"));
}

void WzFilmStrip::addGraphic(WzGraphicBase *graphic)
{
    m_thumbs->addGraphic(graphic);
}

void WzFilmStrip::clear()
{
    m_thumbs->clear();
}

void WzFilmStrip::setCurrentGraphic(WzGraphicBase *graphic)
{
    if (graphic)
        m_thumbs->setCurrentGraphic(graphic);
}

// QWidget::update is not virtual, so this hides it, and a call through a QWidget pointer goes
// straight to Qt's.
void WzFilmStrip::update()
{
    QWidget::update();
}

void WzFilmStrip::changeSelection(WzGraphicBase *graphic)
{
    emit selectionChanged(graphic);
}

void WzFilmStrip::editSelection(WzGraphicBase *graphic)
{
    emit selectionEdited(graphic);
}
