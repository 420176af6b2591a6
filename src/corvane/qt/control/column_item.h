// The columns of the control as Qt objects: each with a width, a caption
// (markup) for its header section and a font for its cells, as properties
// with NOTIFY signals. Their values are the core's column list
// (core/control/columns.h); every change of a column reaches the owning
// control, which rebuilds the header's sections from the columns.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "corvane/core/control/columns.h"
#include "corvane/renderer/font.h"

namespace corvane {

class TColumnCollection;
class TCorvane;

class TColumnItem : public QObject {
    Q_OBJECT
    // The caption and the font through the property system as QString and
    // QFont (property_values.h).
    Q_PROPERTY(int Width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QString Header READ headerProperty WRITE setHeaderProperty NOTIFY headerChanged)
    Q_PROPERTY(QFont Font READ fontProperty WRITE setFontProperty NOTIFY fontChanged)

public:
    int width() const { return values().width(); }
    void setWidth(int width);
    const std::string& header() const { return values().header(); }
    void setHeader(std::string header);
    const Font& font() const { return values().font(); }
    void setFont(const Font& font);
    // Width and caption through their writers (two notifications), then
    // the font's attributes without one.
    void Assign(const TColumnItem& source);

    TColumnCollection& collection() const { return collection_; }
    int index() const;

signals:
    // Each after a change of the value, also a width dragged in the header.
    void widthChanged();
    void headerChanged();
    void fontChanged();

private:
    friend class TColumnCollection;
    // Columns are made and destroyed only by their collection, whose column
    // list holds their values.
    explicit TColumnItem(TColumnCollection& collection);
    ColumnItem& values() const;
    QString headerProperty() const;
    void setHeaderProperty(const QString& header);
    QFont fontProperty() const;
    void setFontProperty(const QFont& font);

    TColumnCollection& collection_;
};

class TColumnCollection : public QObject {
    Q_OBJECT

public:
    // The columns of the owner's list.
    TColumnCollection(TCorvane& owner, ColumnList& list);
    ~TColumnCollection() override;

    TCorvane& OwnerControl() const { return owner_; }
    TCorvane& GetOwner() const { return owner_; }

    int Count() const { return list_.Count(); }
    TColumnItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // A new column, 50 wide, with an empty caption and a copy of the
    // control's font. Adding notifies while it is still 0 wide and unnamed.
    TColumnItem& Add();
    void Delete(int index);
    void Clear();
    // Inside a batch update, adding, deleting and clearing notify nobody;
    // the end of the outermost batch notifies once. The writers of a
    // column's properties notify even inside a batch.
    void BeginUpdate() { list_.BeginUpdate(); }
    void EndUpdate() { list_.EndUpdate(); }
    // Clears this collection and adds a copy of every column of source,
    // inside one batch update.
    void Assign(const TColumnCollection& source);

    // A column changed (or, with none, the collection did): the owning
    // control rebuilds its header's sections.
    void Update(TColumnItem* item);
    // The control's font changed: so did that of every column without a
    // font of its own.
    void controlFontChanged();

private:
    friend class TColumnItem;

    TCorvane& owner_;
    ColumnList& list_;
    // One item for each column of the list, at the same index.
    std::vector<std::unique_ptr<TColumnItem>> items_;
};

}  // namespace corvane
