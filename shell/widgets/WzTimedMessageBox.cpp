/*
 * Runs two single-shot timers: one clicks Yes after the full time, the other rewrites the title
 * and restarts itself each second.
 */
#include "WzTimedMessageBox.h"

#include "NumberText.h"

#include <QAbstractButton>

WzTimedMessageBox::WzTimedMessageBox(int ms, const QString &title)
    : m_titleTemplate(title + QStringLiteral(" ($ sec)"))
    , m_secondsLeft(ms / 1000)
{
    m_yesTimer.setSingleShot(true);
    m_titleTimer.setSingleShot(true);
    connect(&m_yesTimer, &QTimer::timeout, this, &WzTimedMessageBox::defaultYes);
    connect(&m_titleTimer, &QTimer::timeout, this, &WzTimedMessageBox::updateTitle);
    m_yesTimer.start(ms);
    updateTitle();
}

void WzTimedMessageBox::defaultYes()
{
    // A box without a Yes button is left open.
    if (QAbstractButton *yes = button(QMessageBox::Yes))
        yes->animateClick();
}

void WzTimedMessageBox::updateTitle()
{
    QString title = m_titleTemplate;
    // With 5000 ms the title shows 5 at once and 4 a second later.
    setWindowTitle(title.replace(QLatin1Char('$'), numberToText(m_secondsLeft)));
    --m_secondsLeft;
    m_titleTimer.start(1000);
}
