// The lists of the stock overview pages.
#include "stock/uebersicht/uebersichtsraster.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTableWidget>

#include "components/grid/gruppenkopf.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace lageruebersicht {

// Builds an empty read-only table and stores on it, per column, the field name and the number of
// decimals as the properties "feld0", "stellen0", "feld1" and so on. laden, the cell readers and
// exportdaten find their columns through these properties, so the table itself carries its
// description and no separate column list has to be passed along. Changing the property names here
// means changing them in those functions too.
QTableWidget* raster(QWidget* eltern, const char* name, std::initializer_list<Spalte> spalten)
{
    auto* t = fensterbau::benannt(new QTableWidget(eltern), name);
    t->setColumnCount(int(spalten.size()));
    QStringList titel, gruppen;
    int i = 0;
    for (const Spalte& s : spalten) {
        titel << QString::fromUtf8(s.titel).replace(QLatin1Char('~'), QLatin1Char('\n'));
        gruppen << (s.gruppe ? QString::fromUtf8(s.gruppe) : QString());
        t->setProperty(QByteArray("feld") + QByteArray::number(i), QLatin1String(s.feld));
        t->setProperty(QByteArray("stellen") + QByteArray::number(i), s.stellen);
        ++i;
    }
    t->setHorizontalHeaderLabels(titel);
    // The joined text is empty when no column names a group, and then the table keeps its ordinary
    // header.
    if (!gruppen.join(QString()).isEmpty())
        TGruppenKopf::anbringen(t, gruppen);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

void laden(QTableWidget* t, const QString& sql, const QVariantMap& werte, QObject* besitzer)
{
    // Emptied before the statement runs, so after an error the table holds no rows of the previous
    // result, at most those read before the error.
    t->setRowCount(0);
    mv::db::Transaction* ta = datenzugriff::neueTransaktion(besitzer, QStringLiteral("ta_View"));
    try {
        // The guard and the query live inside the try block, so both are gone before ta is
        // deleted, on the normal path as well as after an exception.
        TransaktionsWaechter w(datenzugriff::gebunden(ta), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(ta, sql, werte);
        q->open();
        for (int r = 0; !q->eof(); q->next(), ++r) {
            t->insertRow(r);
            for (int c = 0; c < t->columnCount(); ++c) {
                const QString feld = t->property(QByteArray("feld") + QByteArray::number(c)).toString();
                const int stellen = t->property(QByteArray("stellen") + QByteArray::number(c)).toInt();
                // A column whose field is not in the result gives a null pointer here and stays
                // blank, like a database null.
                const mv::db::Field* f = q->findField(feld);
                QString text;
                // The number of decimals picks the format: with 2, the value 1234.5 shows as
                // "1.234,50"; -2 shows date and time; -1 shows the plain text.
                if (f && !f->isNull())
                    text = stellen == -2   ? f->asDateTime().toString(QStringLiteral("dd.MM.yy hh:mm"))
                           : stellen >= 0 ? QLocale(QLocale::German).toString(f->asDouble(), 'f', stellen)
                                          : f->asString();
                auto* item = new QTableWidgetItem(text);
                // The unformatted value is kept beside the shown text, so reading back does not
                // have to parse German numbers or lose decimals. A null becomes an invalid
                // QVariant, which exportdaten uses to tell it from 0.
                item->setData(Qt::UserRole, f && !f->isNull() ? f->value() : QVariant());
                if (stellen >= 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                t->setItem(r, c, item);
            }
        }
        q->close();
        w.festschreiben();
    } catch (...) {
        delete ta;
        throw;
    }
    delete ta;
}

// Searches the column properties set by raster and returns the first match, or -1 when no column
// has this field.
static int spalteVon(QTableWidget* t, const char* feld)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->property(QByteArray("feld") + QByteArray::number(c)).toString() == QLatin1String(feld))
            return c;
    return -1;
}

// Gives 0 for an unknown field, a missing cell and a null alike, so a caller cannot tell these
// from a real 0.
double zellwert(QTableWidget* t, int r, const char* feld)
{
    const int c = spalteVon(t, feld);
    return c >= 0 && t->item(r, c) ? t->item(r, c)->data(Qt::UserRole).toDouble() : 0.0;
}

// Returns the stored value as text, not the formatted text on screen: a number comes without
// German separators or fixed decimals.
QString zelltext(QTableWidget* t, int r, const char* feld)
{
    const int c = spalteVon(t, feld);
    return c >= 0 && t->item(r, c) ? t->item(r, c)->data(Qt::UserRole).toString() : QString();
}

QComboBox* vergleichsfeld(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = fensterbau::benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    c->addItems(eintraege);
    return c;
}

QString summe(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

// Works in two passes: the column properties first become field definitions, then each row becomes
// a record. The field types follow the same decimals rule that laden uses for display.
std::unique_ptr<mv::db::MemoryDataSet> exportdaten(QTableWidget* t)
{
    using mv::db::FieldType;
    auto mt = std::make_unique<mv::db::MemoryDataSet>();
    QStringList felder;
    for (int c = 0; c < t->columnCount(); ++c) {
        const QString feld = t->property(QByteArray("feld") + QByteArray::number(c)).toString();
        const int stellen = t->property(QByteArray("stellen") + QByteArray::number(c)).toInt();
        felder << feld;
        if (stellen == -2)
            mt->addFieldDef(feld, FieldType::DateTime);
        else if (stellen >= 0)
            mt->addFieldDef(feld, FieldType::Float);
        else
            mt->addFieldDef(feld, FieldType::String, 4000);
    }
    // The field definitions have to be complete before the data set is created, and the records
    // can be added only after that.
    mt->createDataSet();
    for (int r = 0; r < t->rowCount(); ++r) {
        mt->append();
        // Cells holding a null are skipped, so their fields stay unset instead of becoming 0 or an
        // empty text.
        for (int c = 0; c < felder.size(); ++c)
            if (const QTableWidgetItem* i = t->item(r, c); i && i->data(Qt::UserRole).isValid())
                mt->fieldByName(felder[c]).setValue(i->data(Qt::UserRole));
        mt->post();
    }
    // After the appends the cursor stands on the last record; the caller gets the data set at the
    // first one.
    mt->first();
    return mt;
}

} // namespace lageruebersicht
