/*
 * Writes and removes rows of VORSPANN and NACHSPAN. Each function creates its transaction on the
 * stack, binds it and sets its parameters, then hands the SQL to _Transaktion_Ausfuehren as a
 * lambda, together with the German message for a failure. The functions share no state of their
 * own, so one call does not depend on another. The two save functions also carry the row number
 * out of the lambda and return it.
 */
#include "admin/daten/textbausteine.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

TErgebnis<int> _Vorspanntext_Speichern(int Nummer, const QString& Text)
{
    mv::db::Transaction t;
    gebunden(&t);
    t.setParams(rcParameter());
    // The lambda captures by reference, so a number drawn inside the transaction is still in nr
    // when the function returns it.
    int nr = Nummer;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(&t, QStringLiteral("Der Vorspanntext konnte nicht gespeichert werden."), [&] {
            if (nr == 0) {
                nr = naechsteNummer(&t, QStringLiteral("VORSPANN_NEXTNUMMER"));
                ausfuehren(&t, QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (:NUMMER, :TEXT)"),
                           {{QStringLiteral("NUMMER"), nr}, {QStringLiteral("TEXT"), Text}});
            } else {
                ausfuehren(&t, QStringLiteral("update VORSPANN set VORSPANNTEXT = :TEXT where NUMMER = :NUMMER"),
                           {{QStringLiteral("NUMMER"), nr}, {QStringLiteral("TEXT"), Text}});
            }
        });
    // The failed outcome is passed on with its message, and the number is dropped even if one was
    // already drawn.
    if (!r)
        return r;
    return nr;
}

TErgebnis<> _Vorspanntext_Loeschen(int Nummer)
{
    mv::db::Transaction t;
    gebunden(&t);
    t.setParams(rcParameter());
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Löschen des Vorspanntextes."), [&] {
        ausfuehren(&t, QStringLiteral("delete from VORSPANN where NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
    });
}

TErgebnis<int> _Nachspanntext_Speichern(int Nummer, const QString& Text)
{
    mv::db::Transaction t;
    gebunden(&t);
    t.setParams(rcParameter());
    int nr = Nummer;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(&t, QStringLiteral("Der Nachspanntext konnte nicht gespeichert werden."), [&] {
            if (nr == 0) {
                // RDB$DATABASE holds exactly one row, so each run of this select advances the
                // generator by one.
                const QString naechste = QStringLiteral("select gen_id(GEN_NACHSPAN, 1) from RDB$DATABASE");
                nr = wert(&t, naechste).toInt();
                // If the generator gives 7 while rows 7 and 8 exist, the loop draws 8, then 9, and
                // row 9 is inserted.
                while (wert(&t, QStringLiteral("select count(*) from NACHSPAN where NUMMER = :NUMMER"),
                            {{QStringLiteral("NUMMER"), nr}})
                           .toInt()
                       > 0)
                    nr = wert(&t, naechste).toInt();
                ausfuehren(&t, QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (:NUMMER, :TEXT)"),
                           {{QStringLiteral("NUMMER"), nr}, {QStringLiteral("TEXT"), Text}});
            } else {
                ausfuehren(&t, QStringLiteral("update NACHSPAN set NACHSPANNTEXT = :TEXT where NUMMER = :NUMMER"),
                           {{QStringLiteral("NUMMER"), nr}, {QStringLiteral("TEXT"), Text}});
            }
        });
    if (!r)
        return r;
    return nr;
}

TErgebnis<> _Nachspanntext_Loeschen(int Nummer)
{
    mv::db::Transaction t;
    gebunden(&t);
    t.setParams(rcParameter());
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Löschen des Nachspanntextes."), [&] {
        ausfuehren(&t, QStringLiteral("delete from NACHSPAN where NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
    });
}
