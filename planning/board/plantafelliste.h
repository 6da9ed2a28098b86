#pragma once
// The lists of the planning board (operations not planned, planned ones):
// the rows of a board table taken once into a table model, with flag
// fields as check boxes, every row of the highlighted order on its colour
// and sorting by a column.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

namespace mv::db {
class DataSet;
}

class TPlantafelListe : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPlantafelListe(QObject* parent = nullptr);

    // the rows of the table (its filter applies) in the columns of the fields
    void Laden(mv::db::DataSet& Tabelle, const QStringList& Felder, const QStringList& Titel);
    // every row of the order drawn on the colour (0: none)
    void Hervorheben(int AuftragNr, const QColor& Farbe);
    // the operation of a row
    int Nummer(int Zeile) const;
    // the row of an operation; -1 without one
    int ZeileVon(int Nummer) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Zeile {
        QVector<QVariant> werte;  // per column: text, number, or for flags a bool
        int nummer = 0;
        int auftrag = 0;
    };
    QVector<Zeile> m_zeilen;
    QStringList m_titel;
    QVector<bool> m_flaggen;
    int m_hervorheben = 0;
    QColor m_farbe;
};
