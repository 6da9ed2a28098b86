#pragma once
// Lookup combo: the field holds a key of another dataset (the list); the
// box shows the list field of the record with that key and offers all list
// records. Picking one writes its key into the field at once (edit state
// first) and moves the list dataset to it. Several list fields separated by
// ";" show as columns in the drop-down; the box shows the one at
// listFieldIndex. Delete clears the field (unless it is required).
#include <QComboBox>
#include <QVariant>
#include <memory>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBLookupComboBox : public QComboBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBLookupComboBox")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    mv::db::DataSource* listSource() const;
    void setListSource(mv::db::DataSource* source);
    QString keyField() const { return m_keyField; }
    void setKeyField(const QString& name);
    QString listField() const { return m_listFields.join(QLatin1Char(';')); }
    void setListField(const QString& names);
    int listFieldIndex() const { return m_listFieldIndex; }
    void setListFieldIndex(int index);
    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }

    // the key the box shows (the field's value), invalid when none
    QVariant keyValue() const;
    // the text shown for the current key
    QString displayText() const { return currentText(); }
    // row of the list with that key, -1
    int indexOfKey(const QVariant& key) const;
    // reads the list dataset again
    void reloadList();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showPopup() override;

private:
    class ListLink;
    void showField();
    void onActivated(int index);
    void writeKey(const QVariant& key);
    void configureView();

    std::unique_ptr<ListLink> m_listLink;
    QString m_keyField;
    QStringList m_listFields;
    int m_listFieldIndex = 0;
    bool m_showing = false;
};

} // namespace mv::vcl
