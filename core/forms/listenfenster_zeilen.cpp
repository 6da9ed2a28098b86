// The list window fed by a function: its rows go into a table in memory the
// grid shows; text filters and sort orders apply to them there.
#include <QRegularExpression>

#include <algorithm>

#include "core/forms/fensterbau.h"
#include "core/forms/listenfenster.h"

#include <QScopedValueRollback>
#include "components/grid/dbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

namespace {

using mv::db::FieldType;

// the field type that holds a value of this kind
FieldType feldtyp(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::Largeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

// the field's name without a table alias ("K.NAME" → "NAME")
QString feldname(QString text)
{
    text = text.trimmed();
    const int punkt = text.lastIndexOf(QLatin1Char('.'));
    return (punkt >= 0 ? text.mid(punkt + 1) : text).toUpper();
}

struct Sortfeld {
    QString feld;
    bool absteigend;
};

// "order by A, B desc" → the fields and their directions
QList<Sortfeld> sortfelder(QString reihenfolge)
{
    reihenfolge = reihenfolge.trimmed();
    reihenfolge.remove(QRegularExpression(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption));
    QList<Sortfeld> l;
    for (const QString& teil : reihenfolge.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList woerter = teil.simplified().split(QLatin1Char(' '));
        bool ab = false;
        if (woerter.size() > 1) {
            ab = woerter.last().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            if (ab || woerter.last().compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0)
                woerter.removeLast();
        }
        if (!woerter.isEmpty() && !woerter.first().isEmpty())
            l.append({feldname(woerter.first()), ab});
    }
    return l;
}

// an empty value sorts first; texts without regard to case
int vergleichen(const QVariant& a, const QVariant& b)
{
    const bool aLeer = a.isNull() || !a.isValid();
    const bool bLeer = b.isNull() || !b.isValid();
    if (aLeer || bLeer)
        return int(bLeer) - int(aLeer) == 0 ? 0 : (aLeer ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    const QPartialOrdering o = QVariant::compare(a, b);
    return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
}

} // namespace

void TFListenfenster::Zeilen_Aus(TZeilenquelle Quelle)
{
    m_quelle = std::move(Quelle);
    if (!mem_Liste) {
        mem_Liste = fensterbau::benannt(new mv::db::MemoryDataSet(this), "mem_Liste");
        ds_Liste->setDataSet(mem_Liste);
    }
}

mv::db::DataSet* TFListenfenster::Daten() const
{
    return mem_Liste ? static_cast<mv::db::DataSet*>(mem_Liste) : qry_Liste;
}

void TFListenfenster::zeilenLaden(QList<QVariantMap> zeilen)
{

    // the text filters: the field holds the text, case does not count
    for (const Textfilter& f : m_filter) {
        const QString text = f.feld->text().trimmed();
        if (text.isEmpty())
            continue;
        const QString feld = feldname(f.sql);
        zeilen.removeIf([&](const QVariantMap& z) { return !z.value(feld).toString().contains(text, Qt::CaseInsensitive); });
    }
    const QList<Sortfeld> sortierung = sortfelder(Reihenfolge());
    if (!sortierung.isEmpty())
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](const QVariantMap& a, const QVariantMap& b) {
            for (const Sortfeld& s : sortierung) {
                const int v = vergleichen(a.value(s.feld), b.value(s.feld));
                if (v != 0)
                    return s.absteigend ? v > 0 : v < 0;
            }
            return false;
        });

    // the rows read are no rows edited
    const QScopedValueRollback<bool> lesen(m_zeilenLesen, true);
    tabelleLaden(mem_Liste, grd_Liste, zeilen, m_bearbeitbar);
}

void TFListenfenster::tabelleLaden(mv::db::MemoryDataSet* Tabelle, mv::comp::TwowDBGrid* Gitter,
                                   const QList<QVariantMap>& zeilen, bool bearbeitbar)
{
    // the fields: those of the columns, then those of the rows; the type of
    // the first value that is not empty, a text where there is none
    QStringList felder;
    for (int i = 0; i < Gitter->Columns().Count(); ++i) {
        const QString f = Gitter->Columns()[i]->FieldName().toUpper();
        if (!f.isEmpty() && !felder.contains(f))
            felder << f;
    }
    for (const QVariantMap& z : zeilen)
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (!felder.contains(it.key().toUpper()))
                felder << it.key().toUpper();
    QList<FieldType> typen;
    QList<QString> schluessel;
    for (const QString& f : std::as_const(felder)) {
        FieldType typ = FieldType::String;
        QString name = f;
        bool gefunden = false;
        for (const QVariantMap& z : zeilen) {
            auto it = z.constFind(f);
            if (it == z.cend()) {
                // a key in other case
                for (auto k = z.cbegin(); k != z.cend(); ++k)
                    if (k.key().toUpper() == f) {
                        it = k;
                        break;
                    }
            }
            if (it == z.cend() || it->isNull() || !it->isValid())
                continue;
            name = it.key();
            typ = feldtyp(*it);
            gefunden = true;
            break;
        }
        // no value: the type the column declares (a list without rows yet)
        if (!gefunden)
            if (const mv::comp::TwowDBGridColumn* c = Gitter->Columns().ColumnByName(f);
                c && c->FieldType != FieldType::Unknown)
                typ = c->FieldType;
        typen << typ;
        schluessel << name;
    }

    Tabelle->close();
    Tabelle->clearFieldDefs();
    for (int i = 0; i < felder.size(); ++i) {
        int laenge = 1;
        if (typen.at(i) == FieldType::String)
            for (const QVariantMap& z : zeilen)
                laenge = std::max(laenge, int(z.value(schluessel.at(i)).toString().size()));
        // a text edited in the list may grow
        if (bearbeitbar)
            laenge = std::max(laenge, 4000);
        Tabelle->addFieldDef(felder.at(i), typen.at(i), typen.at(i) == FieldType::String ? laenge : 0);
    }
    // the grid takes a column's type once: a field that changed its type
    // (a column without values before) is taken anew
    for (int i = 0; i < Gitter->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = Gitter->Columns()[i];
        const int f = int(felder.indexOf(c->FieldName().toUpper()));
        if (f >= 0 && c->FieldType != typen.at(f))
            c->FieldType = FieldType::Unknown;
    }
    Tabelle->createDataSet();
    Tabelle->disableControls();
    for (const QVariantMap& z : zeilen) {
        Tabelle->append();
        for (int i = 0; i < felder.size(); ++i) {
            const QVariant w = z.value(schluessel.at(i));
            if (w.isNull() || !w.isValid())
                continue;
            mv::db::Field& feld = Tabelle->fieldByName(felder.at(i));
            if (typen.at(i) == FieldType::String)
                feld.setAsString(w.toString());
            else
                feld.setValue(w);
        }
        Tabelle->post();
    }
    Tabelle->first();
    Tabelle->enableControls();
}
