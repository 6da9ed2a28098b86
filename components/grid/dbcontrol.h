#pragma once
// The control base of the data grid, its data link to a data source, and
// the grid's store of bitmaps from image lists and program resources.
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/db/datasource.h"

namespace mv::db { class Field; }

namespace mv::comp {

class TImageList;

// A custom control with two hooks for data changes.
class TwowDBControl : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowDBControl")
public:
    explicit TwowDBControl(QWidget* parent = nullptr);
    // the class name the program knows the control by
    Q_INVOKABLE virtual QString className() const { return QStringLiteral("TwowDBControl"); }
    virtual void DataChanged() {}
    virtual void FieldChanged(mv::db::Field* field) { Q_UNUSED(field); }
    // the field the control shows (none for the grid)
    mv::db::Field* ControlField = nullptr;
};

// The data link of a data-bound control: forwards activation and layout
// changes to DataChanged, record changes to FieldChanged.
class TwowDataLink : public mv::db::DataLink {
public:
    explicit TwowDataLink(TwowDBControl* control = nullptr) : Control(control) {}
    TwowDBControl* Control;
    void activeChanged() override;
    void layoutChanged() override;
    void recordChanged(mv::db::Field* field) override;
    // a focus request for a field: the control takes the focus when it shows it
    void FocusControl(mv::db::Field*& field);
};

class TwowBitmapCache {
public:
    explicit TwowBitmapCache(QWidget* grid) : m_grid(grid) {}
    // the image of an image list, produced once
    const QPixmap& GetListBitmap(const TImageList* list, int index);
    // a bitmap resource of the program; an unknown name raises the loader's
    // error and leaves an empty bitmap for later requests
    const QPixmap& GetResourceBitmap(const QString& name);
    int Count() const { return int(m_entries.size()); }

private:
    struct Entry {
        std::unique_ptr<QPixmap> Bitmap;
        QString ListName;
        int ImageIndex = -1;
        QString ResourceName;
    };
    QWidget* m_grid;
    std::vector<Entry> m_entries;
};

// Bitmap resources of the grid ("CHECKBOXON", "CHECKBOXOFF", "PLUS2",
// "MINUS2", "SORTUP", "SORTDOWN"); raises ComponentError for another name.
QPixmap LoadResourceBitmap(const QString& name);
// The grid's cursors 100 "CR_SORT" … 104 "CR_JUMPINFO"; others: arrow.
QCursor GridCursor(int number);

} // namespace mv::comp
