/*
 * Reads, writes and deletes work time models and their periods in two parallel sets of tables. The
 * flag Betrieb picks the set, and the four small name functions turn it into table and procedure
 * names, from which the service functions build their SQL. A service function runs its work as a
 * lambda inside _Transaktion_Ausfuehren, with an error text for the user, and hands back a
 * TErgebnis. The two writers also open a TransaktionsWaechter, register their change notices and
 * commit as the last step, while the reader asks for a reading transaction instead.
 */
#include "partners/kalender/zeitmodelldienst.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace zeitmodelle {

namespace {

// The period columns that pass through wert() and may become null. The names also serve as
// placeholders in the insert and the update below, so a new column must be added here and in both
// statements.
const char* const kTagFelder[] = {"WOCHTAG", "ARBZEITVON", "ARBZEITBIS", "PAUSEMIN", "ARBSTD"};

// an empty value stays empty (null) in the table
QVariant wert(const QVariantMap& Zeile, const char* Feld)
{
    // A key missing from the map gives an invalid QVariant and ends as null too. Blank text is
    // tested for strings alone, so "  " becomes null while the number 0 stays 0.
    const QVariant v = Zeile.value(QLatin1String(Feld));
    return v.isValid() && !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
               ? v
               : QVariant();
}

} // namespace

QString Modelltabelle(bool Betrieb)
{
    return Betrieb ? QStringLiteral("BETRIEBZEITMODELLE") : QStringLiteral("KOSTZEITMODELLE");
}

QString Tagetabelle(bool Betrieb)
{
    return Betrieb ? QStringLiteral("BETRIEBZEITMODELLTAGE") : QStringLiteral("KOSTZEITMODELLTAGE");
}

QString Modellnummer(bool Betrieb)
{
    return Betrieb ? QStringLiteral("BETRIEBZEITMODELLE_NEXTNUMMER") : QStringLiteral("KOSTZEITMODELLE_NEXTNUMMER");
}

QString Tagnummer(bool Betrieb)
{
    // The firm's name begins with BETRZEIT and not with BETRIEBZEIT as its table does, so it
    // cannot be built from Tagetabelle() plus a suffix.
    return Betrieb ? QStringLiteral("BETRZEITMODELLTAGE_NEXTNUMMER") : QStringLiteral("KOSTZEITMODELLTAGE_NEXTNUMMER");
}

// The rows are gathered in a local list that is handed out after success only, so an error halfway
// through reading never returns a partial list.
TErgebnis<QList<QVariantMap>> _Zeitmodell_Tage(mv::db::Transaction* Transaktion, bool Betrieb, int Modell)
{
    QList<QVariantMap> tage;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        Transaktion,
        Betrieb ? QStringLiteral("Problem beim Anzeigen der Zeitmodell-Definitionen für Betriebszeitmodelle.")
                : QStringLiteral("Problem beim Anzeigen der Zeitmodell-Definitionen für Kostenstellen-Zeitmodelle."),
        [&] {
            auto q = datenzugriff::abfrage(Transaktion,
                                           QStringLiteral("select * from ") + Tagetabelle(Betrieb)
                                               + QStringLiteral(" where ZEITMODELLNR = :NR order by WOCHTAG, ARBZEITVON"),
                                           {{QStringLiteral("NR"), Modell}});
            q->open();
            for (; !q->eof(); q->next()) {
                QVariantMap z;
                // The keys are the field names reported by the query, so with "select *" a new
                // table column reaches the callers without a change here.
                for (int i = 0; i < q->fieldCount(); ++i)
                    z.insert(q->field(i).fieldName(), q->field(i).value());
                tage << z;
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Lesen);
    if (!r)
        return TErgebnis<QList<QVariantMap>>(r);
    return tage;
}

// Geloescht deletes, Neu inserts, and other values of Art update the row with this NUMMER. No
// number is drawn here: the caller must supply NUMMER for a new row too, and a missing one reads
// as 0.
TErgebnis<> _Zeitmodell_Tag_Schreiben(mv::db::Transaction* Transaktion, bool Betrieb, const QVariantMap& Tag,
                                      TAenderung::Art Art, const QObject* Absender)
{
    const QString tabelle = Tagetabelle(Betrieb);
    const int nr = Tag.value(QStringLiteral("NUMMER")).toInt();
    return _Transaktion_Ausfuehren(
        Transaktion, QStringLiteral("Die Zeitmodell-Definition konnte nicht gespeichert werden."), [&] {
            TransaktionsWaechter ta(Transaktion);
            QVariantMap werte{{QStringLiteral("NUMMER"), nr}};
            if (Art == TAenderung::Geloescht) {
                datenzugriff::ausfuehren(Transaktion,
                                         QStringLiteral("delete from ") + tabelle + QStringLiteral(" where NUMMER = :NUMMER"),
                                         werte);
            } else {
                // Tag must hold the complete period, even for an update: a column missing from it
                // is bound as null and overwrites the stored value.
                for (const char* f : kTagFelder)
                    werte.insert(QLatin1String(f), wert(Tag, f));
                werte.insert(QStringLiteral("ZEITMODELLNR"), Tag.value(QStringLiteral("ZEITMODELLNR")).toInt());
                datenzugriff::ausfuehren(
                    Transaktion,
                    Art == TAenderung::Neu
                        ? QStringLiteral("insert into ") + tabelle
                              + QStringLiteral(" (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS, PAUSEMIN, ARBSTD) "
                                               "values (:NUMMER, :ZEITMODELLNR, :WOCHTAG, :ARBZEITVON, :ARBZEITBIS, "
                                               ":PAUSEMIN, :ARBSTD)")
                        : QStringLiteral("update ") + tabelle
                              + QStringLiteral(" set ZEITMODELLNR = :ZEITMODELLNR, WOCHTAG = :WOCHTAG, ARBZEITVON = "
                                               ":ARBZEITVON, ARBZEITBIS = :ARBZEITBIS, PAUSEMIN = :PAUSEMIN, ARBSTD = "
                                               ":ARBSTD where NUMMER = :NUMMER"),
                    werte);
            }
            // Registered before the commit. If the statement above throws, this line is not
            // reached and no change is announced.
            ta.melden(TAenderung{tabelle, QString::number(nr), Art, Absender});
            ta.festschreiben();
        });
}

TErgebnis<> _Zeitmodell_Loeschen(mv::db::Transaction* Transaktion, bool Betrieb, int Modell, const QObject* Absender)
{
    return _Transaktion_Ausfuehren(
        Transaktion, QStringLiteral("Das Zeitmodell konnte nicht gelöscht werden."), [&] {
            TransaktionsWaechter ta(Transaktion);
            const QVariantMap nr{{QStringLiteral("NR"), Modell}};
            // the periods go with their model; calendar rows made from it stay
            datenzugriff::ausfuehren(Transaktion,
                                     QStringLiteral("delete from ") + Tagetabelle(Betrieb)
                                         + QStringLiteral(" where ZEITMODELLNR = :NR"),
                                     nr);
            // The model row goes second, so no period is left pointing to a model that is already
            // gone.
            datenzugriff::ausfuehren(
                Transaktion, QStringLiteral("delete from ") + Modelltabelle(Betrieb) + QStringLiteral(" where NUMMER = :NR"),
                nr);
            // The key is empty because this one notice covers all periods of the model; the notice
            // for the model below names its number.
            ta.melden(TAenderung{Tagetabelle(Betrieb), QString(), TAenderung::Geloescht, Absender});
            ta.melden(TAenderung{Modelltabelle(Betrieb), QString::number(Modell), TAenderung::Geloescht, Absender});
            ta.festschreiben();
        });
}

} // namespace zeitmodelle
