#pragma once

#include <QLineEdit>
#include <QUrl>

// The documentation search box: Return opens a web search limited to the maker's documentation
// in the system browser.
class WzGoogleSearchLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit WzGoogleSearchLineEdit(QWidget *parent = nullptr);

    // The search address for a typed text; the text is encoded as one query value, so "&" and
    // "#" stay part of the search.
    static QUrl searchUrl(const QString &text);

public slots:
    void doSearch();
};
