/*
 * Return runs doSearch, which has the static searchUrl build the address and hands it to
 * openUrlInBrowser; building needs no widget and opens nothing.
 */
#include "WzGoogleSearchLineEdit.h"

#include "MakerAddresses.h"
#include "UserNotifier.h"

#include <QUrlQuery>

WzGoogleSearchLineEdit::WzGoogleSearchLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, &WzGoogleSearchLineEdit::doSearch);
    adjustSize();
    // The height was settled by adjustSize just before, so only the width is set here.
    resize(400, height());
    setFocus();
}

QUrl WzGoogleSearchLineEdit::searchUrl(const QString &text)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(webSearchHost());
    url.setPath(QStringLiteral("/search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), text);
    query.addQueryItem(
        QStringLiteral("as_sitesearch"), makerWebDomain() + QStringLiteral("/documentation"));
    url.setQuery(query);
    return url;
}

void WzGoogleSearchLineEdit::doSearch()
{
    openUrlInBrowser(searchUrl(text()));
}
