/*
 * Makes captioned graphics for a window under test and hands them back under their own type.
 */
#include "TestCollection.h"

#include "TestGraphic.h"

TestCollection::TestCollection(QWidget *parent)
    : WzGraphicCollection(parent)
{
}

// The new graphic is a Qt child of the collection but not yet an entry in it; addCaption() takes
// that second step.
WzGraphicBase *TestCollection::createGraphic(const QString &owner, const QString &username)
{
    auto *graphic = new TestGraphic(this);
    // The collection paints its current graphic itself; the graphic widgets stay hidden.
    graphic->hide();
    graphic->setOwner(owner);
    graphic->setUsername(username);
    ++createdCount;
    return graphic;
}

TestGraphic *TestCollection::addCaption(const QString &caption)
{
    auto *graphic = static_cast<TestGraphic *>(createGraphic(QStringLiteral("None"), QString()));
    graphic->setCaption(caption);
    addGraphic(graphic);
    return graphic;
}

TestGraphic *TestCollection::testGraphicAt(int index) const
{
    // The cast is unchecked and relies on createGraphic() making TestGraphic objects alone.
    return static_cast<TestGraphic *>(graphicAt(index));
}
