#pragma once

#include <QString>

// Where the maker's web services live. These hosts are configuration, kept in one place; the
// paths that the window and the search box add to them are fixed.

// The maker's web service, without a trailing "/".
inline QString makerWebService()
{
    return QStringLiteral("https://www.volqen.com");
}

inline QString makerWebDomain()
{
    return QStringLiteral("volqen.com");
}

inline QString makerNewsSite()
{
    return QStringLiteral("https://news.volqen.com");
}

inline QString makerNewsBlog()
{
    return QStringLiteral("https://blog.volqen.com");
}

// The web-search host of the documentation search, reached over plain HTTP.
inline QString webSearchHost()
{
    return QStringLiteral("www.google.com");
}
