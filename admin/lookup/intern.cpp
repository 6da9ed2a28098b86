/*
 * Provides the building blocks the lookup cache shares: transaction parameters, named memory
 * tables, a row copy between datasets and a trim for list texts. The copy pairs fields by name
 * once, then appends and posts row by row and commits the updates after the last row.
 */
#include "admin/lookup/intern.h"

#include "core/memtable/memtable.h"
#include "platform/db/error.h"
#include "platform/db/memorydataset.h"

namespace lookup_intern {

QStringList rcParameter()
{
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
}

TqvMemTable* speicherTabelle(QObject* besitzer, const QString& name)
{
    auto* t = new TqvMemTable(besitzer);
    t->setObjectName(name);
    return t;
}

void kopiereZeilen(mv::db::DataSet& quelle, mv::db::MemoryDataSet& ziel, bool zeilenUeberspringen)
{
    if (!ziel.active())
        ziel.open();
    // Calculated target fields and those without a counterpart in the source stay out of the
    // pairs, so the copy never writes them.
    QList<QPair<mv::db::Field*, mv::db::Field*>> paare;
    for (mv::db::Field* f : ziel.fields()) {
        if (f->isCalculated())
            continue;
        if (mv::db::Field* q = quelle.findField(f->fieldName()))
            paare.append(qMakePair(f, q));
    }
    ziel.disableControls();
    quelle.disableControls();
    try {
        for (quelle.first(); !quelle.eof(); quelle.next()) {
            try {
                ziel.append();
                for (const auto& [z, q] : paare) {
                    try {
                        z->setValue(q->value());
                    } catch (const mv::db::Error&) {
                        z->clear();
                    }
                }
                ziel.post();
            } catch (...) {
                // A row that fails midway is still being edited; cancelling drops it before the
                // next append or the rethrow.
                if (ziel.isEditing())
                    ziel.cancel();
                if (!zeilenUeberspringen)
                    throw;
            }
        }
        ziel.commitUpdates();
    } catch (...) {
        // Both datasets get their controls back before the error leaves, since nothing else would
        // undo the disabling.
        quelle.enableControls();
        ziel.enableControls();
        throw;
    }
    quelle.enableControls();
    ziel.enableControls();
    ziel.first();
}

QString beschneiden(const QString& text)
{
    // TAB is kept, so "\t5\r\n" becomes "\t5" and the value stays in the second column.
    auto weg = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && weg(text.at(a)))
        ++a;
    while (b > a && weg(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

} // namespace lookup_intern
