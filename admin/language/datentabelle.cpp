/*
 * Presents the records of a dataset as a table model and keeps the view's current row and the
 * dataset's current record in step. Model rows count from 0 and record numbers from 1, so row r
 * stands for record r + 1 throughout. A row change in the view moves the dataset through the
 * connection made in verbinden; zeileZeigen goes the other way and raises m_folgen so that the two
 * do not answer each other. The model keeps no copy of the data, so code that changes the dataset
 * must report it through neuLaden or aktuelleZeileGeaendert.
 */
#include "admin/language/datentabelle.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "platform/vcl/screen.h"

TDatenTabelle::TDatenTabelle(mv::db::DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataSet)
{
}

void TDatenTabelle::setSpalten(const QList<Spalte>& spalten)
{
    beginResetModel();
    m_spalten = spalten;
    endResetModel();
}

void TDatenTabelle::verbinden(QTableView* view)
{
    m_view = view;
    view->setModel(this);
    // The selection model is created by setModel, so the connection can only be made after that
    // call.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& aktuell, const QModelIndex&) {
                if (m_folgen || !m_ds || !m_ds->active() || !aktuell.isValid())
                    return;
                if (m_ds->recNo() != aktuell.row() + 1) {
                    mv::vcl::guarded([this, &aktuell] {
                        m_ds->checkBrowseMode();
                        m_ds->setRecNo(aktuell.row() + 1);
                    });
                }
            });
}

void TDatenTabelle::neuLaden()
{
    beginResetModel();
    endResetModel();
}

void TDatenTabelle::zeileZeigen(int spalte)
{
    // A record number below 1 means there is no current record to show, as in an empty dataset.
    if (!m_view || !m_ds || !m_ds->active() || m_ds->recNo() < 1)
        return;
    m_folgen = true;
    m_view->setCurrentIndex(index(m_ds->recNo() - 1, spalte));
    m_folgen = false;
}

void TDatenTabelle::aktuelleZeileGeaendert()
{
    if (!m_ds || !m_ds->active() || m_ds->recNo() < 1 || m_spalten.isEmpty())
        return;
    // Record 3 is model row 2; the signal spans that row from the first to the last column.
    const int zeile = m_ds->recNo() - 1;
    emit dataChanged(index(zeile, 0), index(zeile, int(m_spalten.size()) - 1));
}

int TDatenTabelle::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_ds || !m_ds->active())
        return 0;
    return m_ds->recordCount();
}

int TDatenTabelle::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant TDatenTabelle::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds || !m_ds->active() || index.column() >= m_spalten.size())
        return {};
    const Spalte& s = m_spalten.at(index.column());
    if (role == Qt::BackgroundRole)
        return s.hintergrund.isValid() ? QVariant(s.hintergrund) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const mv::db::Field* f = m_ds->findField(s.feld);
    if (!f)
        return {};
    // the record being edited shows its new values
    if (m_ds->isEditing() && m_ds->recNo() == index.row() + 1)
        return f->asString();
    // Other rows are read by position, which leaves the dataset's current record where it is while
    // the view paints.
    const mv::db::RecordValues* r = m_ds->valuesAt(index.row());
    return r ? f->stringIn(*r) : QString();
}

QVariant TDatenTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_spalten.size() ? m_spalten.at(section).titel : QString();
    return QString();
}

Qt::ItemFlags TDatenTabelle::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_spalten.size() && m_spalten.at(index.column()).schreibbar)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDatenTabelle::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // value() yields a default Spalte for a column out of range, and its schreibbar is false, so
    // such an index is refused here.
    if (role != Qt::EditRole || !index.isValid() || !m_ds || !m_ds->active()
        || !m_spalten.value(index.column()).schreibbar)
        return false;
    const bool ok = mv::vcl::guarded([this, &index, &value] {
        if (m_ds->recNo() != index.row() + 1) {
            m_ds->checkBrowseMode();
            m_ds->setRecNo(index.row() + 1);
        }
        mv::db::Field& f = m_ds->fieldByName(m_spalten.at(index.column()).feld);
        // Unchanged text ends the step before edit and post, so leaving a cell editor without a
        // change writes nothing.
        if (f.asString() == value.toString())
            return;
        if (!m_ds->isEditing())
            m_ds->edit();
        f.setAsString(value.toString());
        m_ds->post();
    });
    // Sent after a failed write too, so that the view reads the cell again instead of trusting
    // what was typed.
    emit dataChanged(index, index);
    return ok;
}
