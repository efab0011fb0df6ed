#include "MarkupRewriting.h"

#include "EquationLogging.h"

#include <QStringView>

#include <algorithm>

namespace MarkupRewriting {

namespace {

thread_local qint64 workSpent = 0;

// How much scanning one rewriting pass may do, in proportion to the text: each element costs
// about three times its length, so the pass takes elements of its kind nested some twenty deep
// on average, far deeper than any real formula, while a hostile text's nesting, which would make
// the pass quadratic, ends it after work linear in the text. The small floor is for short texts.
class WorkAllowance
{
public:
    explicit WorkAllowance(qsizetype textLength)
        : m_left(qint64(textLength) * 64 + (qint64(1) << 16))
    {
    }
    bool spend(qsizetype amount)
    {
        workSpent += amount;
        m_left -= amount;
        return m_left >= 0;
    }
    bool exhausted() const { return m_left < 0; }

private:
    qint64 m_left;
};

// A text rewritten from its end towards its start. What lies after the seam is already
// rewritten; it sits at the back of its own buffer with free room in front, so a replacement
// placed right after the seam costs its own length instead of a move of the whole rest.
// Scans that run forward from the seam read the tail buffer directly from tailStart().
class RewriteText
{
public:
    explicit RewriteText(const QString &text)
        : m_head(text)
    {
    }

    qsizetype seam() const { return m_head.size(); }
    qsizetype size() const { return m_head.size() + tailSize(); }
    const QString &tail() const { return m_tail; }
    qsizetype tailStart() const { return m_tailStart; }
    qsizetype tailSize() const { return m_tail.size() - m_tailStart; }
    QString text() const
    {
        QString whole = m_head;
        whole.append(QStringView(m_tail).mid(m_tailStart));
        return whole;
    }

    void moveSeam(qsizetype position)
    {
        if (position < seam()) {
            const QString moved = m_head.mid(position);
            m_head.truncate(position);
            prependToTail(moved);
        } else if (position > seam()) {
            const qsizetype count = std::min(position - seam(), tailSize());
            m_head.append(QStringView(m_tail).mid(m_tailStart, count));
            m_tailStart += count;
        }
    }

    // Replaces the tail from its start up to the buffer position end.
    void replaceAfterSeam(qsizetype end, const QString &replacement)
    {
        m_tailStart = std::clamp(end, m_tailStart, m_tail.size());
        prependToTail(replacement);
    }

    // The last occurrence of needle that starts at or before lastStart, across the seam.
    qsizetype lastIndexOf(
        const QString &needle, qsizetype lastStart, WorkAllowance &allowance) const
    {
        const qsizetype length = needle.size();
        lastStart = std::min(lastStart, size() - length);
        if (length == 0 || lastStart < 0)
            return -1;
        if (lastStart + length > seam()) {
            // Starts from here on reach into the tail: search a window around the seam.
            const qsizetype windowStart = std::max<qsizetype>(0, seam() - length + 1);
            const qsizetype tailPart = lastStart + length - seam();
            QString window = m_head.mid(windowStart);
            window.append(QStringView(m_tail).mid(m_tailStart, tailPart));
            allowance.spend(window.size());
            const qsizetype found = window.lastIndexOf(needle, lastStart - windowStart);
            if (found >= 0)
                return windowStart + found;
            lastStart = windowStart - 1;
            if (lastStart + length > seam())
                lastStart = seam() - length;
        }
        if (lastStart < 0)
            return -1;
        const qsizetype found = m_head.lastIndexOf(needle, lastStart);
        allowance.spend(lastStart - std::max<qsizetype>(found, 0) + length);
        return found;
    }

private:
    void prependToTail(QStringView piece)
    {
        if (piece.isEmpty())
            return;
        if (piece.size() > m_tailStart) {
            const qsizetype room = std::max(piece.size(), tailSize()) + 64;
            QString grown(room + tailSize(), QChar());
            std::copy(m_tail.cbegin() + m_tailStart, m_tail.cend(), grown.begin() + room);
            m_tail = grown;
            m_tailStart = room;
        }
        m_tailStart -= piece.size();
        std::copy(piece.begin(), piece.end(), m_tail.begin() + m_tailStart);
    }

    QString m_head;
    QString m_tail;
    qsizetype m_tailStart = 0;
};

} // namespace

qint64 spentWork()
{
    return workSpent;
}

bool rewriteFromEnd(QString &text, const QString &needle, const Rewriter &rewrite)
{
    if (needle.isEmpty())
        return true;
    WorkAllowance allowance(text.size());
    RewriteText work(text);
    qsizetype p = work.lastIndexOf(needle, work.size() - 1, allowance);
    while (p >= 0) {
        work.moveSeam(p);
        const Rewrite step = rewrite(work.tail(), work.tailStart());
        if (step.kept) {
            if (!allowance.spend(needle.size() + step.scanned))
                return false;
            p = work.lastIndexOf(needle, p - 1, allowance);
            if (allowance.exhausted())
                return false;
            continue;
        }
        work.replaceAfterSeam(step.end, step.replacement);
        if (!allowance.spend(needle.size() + step.scanned + step.replacement.size()))
            return false;
        if (wzEquation().isDebugEnabled())
            qCDebug(wzEquation) << "New s" << work.text();
        p = work.lastIndexOf(needle, p + step.replacement.size() - 1, allowance);
        if (allowance.exhausted())
            return false;
    }
    text = work.text();
    return true;
}

} // namespace MarkupRewriting
