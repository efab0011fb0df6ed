#pragma once

#include "WzGraphicCollection.h"

class TestGraphic;

// The collection of the test product.
class TestCollection : public WzGraphicCollection
{
    Q_OBJECT

public:
    explicit TestCollection(QWidget *parent = nullptr);

    WzGraphicBase *createGraphic(const QString &owner, const QString &username) override;

    // A new graphic with this caption, added at the end.
    TestGraphic *addCaption(const QString &caption);
    TestGraphic *testGraphicAt(int index) const;

    int createdCount = 0;
};
