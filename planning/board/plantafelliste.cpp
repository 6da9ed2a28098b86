/*
 * Takes one snapshot of a board table into a Qt table model and serves the list from it, so that
 * later moves of the table's cursor or edits of its rows show only after a new load. Loading fixes
 * the columns, their titles and which of them are flags; display, highlighting and sorting then
 * work on the copied rows alone. Rows change places when sorted, so an operation is identified by
 * its number and not by its row.
 */
#include "planning/board/plantafelliste.h"

#include <algorithm>

#include "planning/daten/planglobal.h"
#include "platform/db/dataset.h"

namespace {

// Decides by the field's name alone; a flag field not named here would show its text instead of a
// check box.
bool listeFlagge(const QString& feld)
{
    return feld == QLatin1String("EINGEPLANT") || feld == QLatin1String("BEGONNEN") ||
           feld == QLatin1String("IN_FERTIGUNG") || feld == QLatin1String("ERLEDIGT") ||
           feld == QLatin1String("FERTPLANRELEVANT");
}

} // namespace

TPlantafelListe::TPlantafelListe(QObject* parent) : QAbstractTableModel(parent) {}

// `Felder` and `Titel` run in parallel and need the same length: the values follow the fields, but
// the column count follows the titles. The walk leaves the table's cursor at its end.
void TPlantafelListe::Laden(mv::db::DataSet& Tabelle, const QStringList& Felder, const QStringList& Titel)
{
    beginResetModel();
    m_titel = Titel;
    m_flaggen.clear();
    // The fields are looked up once before the loop; each reads the row the cursor stands on, so
    // the same pointers serve every record.
    QVector<const mv::db::Field*> felder;
    for (const QString& f : Felder) {
        felder << &Tabelle.fieldByName(f);
        m_flaggen << listeFlagge(f);
    }
    const mv::db::Field& nummer = Tabelle.fieldByName(QStringLiteral("KOSTRESNR"));
    const mv::db::Field& auftrag = Tabelle.fieldByName(QStringLiteral("AUFTRAGNR"));
    m_zeilen.clear();
    m_zeilen.reserve(Tabelle.recordCount());
    for (Tabelle.first(); !Tabelle.eof(); Tabelle.next()) {
        Zeile z;
        z.nummer = nummer.asInteger();
        z.auftrag = auftrag.asInteger();
        z.werte.reserve(felder.size());
        for (int s = 0; s < felder.size(); ++s) {
            const mv::db::Field& f = *felder[s];
            // The flag test comes first, so a flag column holds a bool even for a null field.
            // Numbers and date-times keep their type and sort by value, 9 before 10; other text is
            // cut to its first line.
            if (m_flaggen[s])
                z.werte << QVariant(_Plan_Bool_Aus_JN(f.asString()));
            else if (f.isNull())
                z.werte << QVariant(QString());
            else if (f.dataType() == mv::db::FieldType::DateTime)
                z.werte << QVariant(f.asDateTime());
            else if (f.dataType() == mv::db::FieldType::Integer || f.dataType() == mv::db::FieldType::Float)
                z.werte << f.value();
            else
                z.werte << QVariant(f.asString().section(QLatin1Char('\n'), 0, 0).trimmed());
        }
        m_zeilen << z;
    }
    endResetModel();
}

void TPlantafelListe::Hervorheben(int AuftragNr, const QColor& Farbe)
{
    m_hervorheben = AuftragNr;
    m_farbe = Farbe;
    // An empty list has no last row to name in the signal, so only the order and colour are kept
    // for the next load.
    if (!m_zeilen.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_zeilen.size()) - 1, int(m_titel.size()) - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

int TPlantafelListe::Nummer(int Zeile) const
{
    // A row outside the list gives 0.
    return Zeile >= 0 && Zeile < m_zeilen.size() ? m_zeilen[Zeile].nummer : 0;
}

int TPlantafelListe::ZeileVon(int Nummer) const
{
    for (int z = 0; z < m_zeilen.size(); ++z)
        if (m_zeilen[z].nummer == Nummer)
            return z;
    return -1;
}

int TPlantafelListe::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, hence 0 under a valid parent.
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int TPlantafelListe::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titel.size());
}

QVariant TPlantafelListe::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size() || index.column() >= m_titel.size())
        return {};
    const Zeile& z = m_zeilen[index.row()];
    const QVariant& w = z.werte[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A flag column gives no text, so that only its check box is drawn.
        if (m_flaggen[index.column()])
            return {};
        if (w.typeId() == QMetaType::QDateTime)
            return w.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        return w;
    case Qt::CheckStateRole:
        if (m_flaggen[index.column()])
            return w.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        return z.nummer;
    case Qt::BackgroundRole:
        if (m_hervorheben != 0 && z.auftrag == m_hervorheben)
            return m_farbe;
        return {};
    case Qt::ForegroundRole:
        if (m_hervorheben != 0 && z.auftrag == m_hervorheben)
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant TPlantafelListe::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titel.size())
        return m_titel[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TPlantafelListe::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_titel.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // the marked row and the selection stay on their operations
    const QModelIndexList vorher = persistentIndexList();
    // The numbers are noted before the sort, while the old rows still lead to their operations.
    QVector<int> nummern;
    for (const QModelIndex& i : vorher)
        nummern << Nummer(i.row());
    // Descending swaps the operands instead of negating the result, so equal values still compare
    // as not less and keep their previous order.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [column, order](const Zeile& a, const Zeile& b) {
        const QVariant& x = order == Qt::AscendingOrder ? a.werte[column] : b.werte[column];
        const QVariant& y = order == Qt::AscendingOrder ? b.werte[column] : a.werte[column];
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    });
    QModelIndexList nachher;
    for (int i = 0; i < vorher.size(); ++i) {
        const int z = ZeileVon(nummern[i]);
        nachher << (z < 0 ? QModelIndex() : index(z, vorher[i].column()));
    }
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
