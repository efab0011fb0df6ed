/*
 * Turns nested calls into a token tree: the inner token calls are arguments, so children exist
 * before their parent takes them into its lists.
 */
#pragma once

#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenList.h"

#include <QString>

#include <initializer_list>

// Builds small token trees for tests: token(kind, text, {list 0}, {list 1}, {list 2}).
class EquationTreeBuilder
{
public:
    explicit EquationTreeBuilder(WzQTokenFactory &factory)
        : m_factory(factory)
    {
    }

    // A list left out gets nothing appended; tokens keep the order they are given in.
    WzQToken *token(int kind, const QString &text = QString(),
        std::initializer_list<WzQToken *> list0 = {}, std::initializer_list<WzQToken *> list1 = {},
        std::initializer_list<WzQToken *> list2 = {})
    {
        WzQToken *t = m_factory.createToken(kind);
        t->text = text;
        fill(t->m_tokenlist[0], list0);
        fill(t->m_tokenlist[1], list1);
        fill(t->m_tokenlist[2], list2);
        return t;
    }

    static void fill(WzQTokenList &list, std::initializer_list<WzQToken *> tokens)
    {
        for (WzQToken *t : tokens)
            list.append(t);
    }

private:
    // Held by reference, so the factory must outlive the builder.
    WzQTokenFactory &m_factory;
};
