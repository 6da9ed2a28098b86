#pragma once
// The rows of a dataset as a table for a QTableView: one column per named
// field, edited in place (a changed cell is written into the field and the
// row posted at once). The dataset's current record follows the view's
// current row. Used by the dictionary editor and the language list.
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

#include "platform/db/dataset.h"

class QTableView;

class TDatenTabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Spalte {
        QString feld;
        QString titel;
        bool schreibbar = false;
        QColor hintergrund;  // invalid: the view's own
    };

    TDatenTabelle(mv::db::DataSet* dataSet, QObject* parent = nullptr);

    void setSpalten(const QList<Spalte>& spalten);
    const QList<Spalte>& spalten() const { return m_spalten; }
    // the view whose current row the dataset's record follows
    void verbinden(QTableView* view);
    // after the dataset was (re)opened, filled or emptied
    void neuLaden();
    // the view's current cell moves to the dataset's current record
    void zeileZeigen(int spalte);
    // the dataset's current record was changed by code
    void aktuelleZeileGeaendert();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QPointer<mv::db::DataSet> m_ds;
    QList<Spalte> m_spalten;
    QPointer<QTableView> m_view;
    bool m_folgen = false;
};
