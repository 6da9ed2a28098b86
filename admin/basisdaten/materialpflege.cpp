/*
 * Copies, regroups and edits materials in MATSTAMM with parameterised statements that run in the
 * caller's transaction. The three writing members call starten() first and leave the commit to the
 * caller, so a database error in the middle of a list leaves the earlier rows to the caller's
 * rollback. The static members hold input rules, checks and texts that need no object. The two
 * list functions work on the editor's own query instead of m_ta and hand the work to satzaenderung
 * and datensatz.
 */
#include "admin/basisdaten/materialpflege.h"

#include <QStringList>
#include <algorithm>

#include "admin/basisdaten/gruppenpflege.h"
#include "core/data/datensatzschreiben.h"
#include "core/data/satzaenderung.h"
#include "platform/db/query.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using mv::db::Statement;

namespace {

// the columns a duplicate takes over from its material (MATERIALNR and
// GRUPPE are the new ones); numbers that are null become 0
const QStringList& zahlenspalten()
{
    // A null in one of these 24 columns reaches the copy as 0, because kopieSql wraps them in
    // Coalesce. A column added to MATSTAMM is copied only after it is entered here or in
    // textspalten().
    static const QStringList l = {
        QStringLiteral("BESTELL_ME"),  QStringLiteral("FAKTOR"),      QStringLiteral("FAKTOR_BESTME"),
        QStringLiteral("FORMATPREIS"), QStringLiteral("FORMATX"),     QStringLiteral("FORMATY"),
        QStringLiteral("FORMATZ"),     QStringLiteral("GEWICHT"),     QStringLiteral("KALKEKPREIS"),
        QStringLiteral("KALKMASSX"),   QStringLiteral("KALKMASSY"),   QStringLiteral("LAGERORTNR"),
        QStringLiteral("LIEFERANT"),   QStringLiteral("LIEFERZEIT"),  QStringLiteral("MATGEM"),
        QStringLiteral("MAXBESTAND"),  QStringLiteral("INVENTURPREIS"), QStringLiteral("MEHNR"),
        QStringLiteral("MELDEBESTAND"), QStringLiteral("MINBESTAND"), QStringLiteral("PREIS"),
        QStringLiteral("PREISEINH"),   QStringLiteral("PREISMENGENEINHEIT"), QStringLiteral("WAEHRUNGNR"),
    };
    return l;
}

// These columns are copied as they are, so a null stays null in the duplicate.
const QStringList& textspalten()
{
    static const QStringList l = {QStringLiteral("BESCHREIBUNG"), QStringLiteral("MATBEZEICH"),
                                  QStringLiteral("MATWERKST"), QStringLiteral("MINBESTAND_UNTERSCHREITUNG"),
                                  QStringLiteral("MSTFORMAT")};
    return l;
}

// Builds the insert-select for one material. Target and source lists grow in step, because SQL
// pairs them by position: 2 new values, 24 numbers and 5 texts make 31 columns on both sides. The
// parameter names NEU, GRUPPE and ALT must match those bound in duplizieren.
QString kopieSql()
{
    QStringList ziel{QStringLiteral("MATERIALNR"), QStringLiteral("GRUPPE")};
    QStringList quelle{QStringLiteral(":NEU"), QStringLiteral(":GRUPPE")};
    for (const QString& s : zahlenspalten()) {
        ziel << s;
        quelle << QStringLiteral("Coalesce(m.%1, 0)").arg(s);
    }
    for (const QString& s : textspalten()) {
        ziel << s;
        quelle << QStringLiteral("m.") + s;
    }
    return QStringLiteral("insert into MATSTAMM (%1) select %2 from MATSTAMM m where m.MATERIALNR = :ALT")
        .arg(ziel.join(QStringLiteral(", ")), quelle.join(QStringLiteral(", ")));
}

} // namespace

// Names only the counts above zero, but the heading and the closing refusal are added regardless,
// so ask inOrdnung() first. With 3 materials lacking a type and 0 wrong units, one count line
// stands between them.
QString TProFirstPruefung::meldung() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Bei einigen Materialien fehlen Angaben bzw. sind Angaben nicht korrekt!") + crlf;
    if (OhneMaterialtyp > 0)
        text += QString::number(OhneMaterialtyp) + QStringLiteral(" Materialien -> fehlender Mat.-Typ") + crlf;
    if (PreiseinheitNichtKg > 0)
        text += QString::number(PreiseinheitNichtKg) + QStringLiteral(" Materialien -> Preis-ME nicht Kg") + crlf;
    return text + crlf + QStringLiteral("Die Materialien können daher nicht nach ProFirst übernommen werden.");
}

TMaterialpflege::TMaterialpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion)
    : m_db(Datenbank), m_ta(Transaktion)
{
}

void TMaterialpflege::starten()
{
    // Starting only an inactive transaction lets several calls share one; a null transaction is
    // passed over.
    if (m_ta && !m_ta->active())
        m_ta->start();
}

// Tests the group of the first material, then prepares the insert once and runs it per material. A
// number listed twice is copied twice.
TDuplizierergebnis TMaterialpflege::duplizieren(const QList<int>& Materialien, int Gruppe)
{
    TDuplizierergebnis e;
    if (Materialien.isEmpty())
        return e;
    starten();
    {
        Statement erste(m_db, m_ta);
        erste.setSql(QStringLiteral("select m.GRUPPE from MATSTAMM m where m.MATERIALNR = :NR"));
        erste.paramByName(QStringLiteral("NR")).setAsInteger(Materialien.first());
        erste.execQuery();
        // The order matters: the field may be read only when a row was found. A missing first
        // material or one with a null group does not count as equal, so copying goes ahead.
        const bool gleich = !erste.eof() && !erste.field(0).isNull() && erste.field(0).asInteger() == Gruppe;
        erste.close();
        if (gleich) {
            e.Ergebnis = TDuplizieren::GleicheGruppe;
            return e;
        }
    }
    Statement kopie(m_db, m_ta);
    kopie.setSql(kopieSql());
    for (int alt : Materialien) {
        // The number is drawn before it is known whether the source exists. For a missing material
        // the insert-select finds no row, and the drawn number is left out of NeueNummern.
        const int neu = _Naechste_Nummer(m_db, m_ta, QStringLiteral("MATSTAMM_NEXTMATERIALNR"));
        kopie.paramByName(QStringLiteral("NEU")).setAsInteger(neu);
        kopie.paramByName(QStringLiteral("GRUPPE")).setAsInteger(Gruppe);
        kopie.paramByName(QStringLiteral("ALT")).setAsInteger(alt);
        kopie.execQuery();
        const bool kopiert = kopie.rowsAffected() > 0;
        kopie.close();
        if (kopiert)
            e.NeueNummern << neu;
    }
    // Erledigt says that the list was worked through, even if no row was copied; NeueNummern tells
    // which copies exist.
    e.Ergebnis = TDuplizieren::Erledigt;
    return e;
}

int TMaterialpflege::zuweisen(const QList<int>& Materialien, int Gruppe)
{
    starten();
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral("update MATSTAMM set GRUPPE = :iGruppe where MATERIALNR = :iMaterialNr"));
    int n = 0;
    for (int nr : Materialien) {
        s.paramByName(QStringLiteral("iGruppe")).setAsInteger(Gruppe);
        s.paramByName(QStringLiteral("iMaterialNr")).setAsInteger(nr);
        s.execQuery();
        // Numbers without a row add 0, so the sum can be smaller than the list.
        n += s.rowsAffected();
        s.close();
    }
    return n;
}

// Only builds text and runs nothing. Materials 4 and 7 with group 12 give "update MATSTAMM set
// GRUPPE = 12 where MATERIALNR in (4,7)".
QString TMaterialpflege::zuweisenText(const QList<int>& Materialien, int Gruppe)
{
    QStringList nummern;
    for (int nr : Materialien)
        nummern << QString::number(nr);
    return QStringLiteral("update MATSTAMM set GRUPPE = %1 where MATERIALNR in (%2)")
        .arg(Gruppe)
        .arg(nummern.join(QLatin1Char(',')));
}

// Compares in upper case, so the spelling of the field name does not matter. PROFIRSTIDMATERIAL is
// not among these columns; wertSetzen admits it separately.
bool TMaterialpflege::istKopierbareSpalte(const QString& Feld)
{
    static const QStringList l = {QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("LEGIERUNGSZUSCHLAG"),
                                  QStringLiteral("SCHROTTZUSCHLAG")};
    return l.contains(Feld.toUpper());
}

int TMaterialpflege::wertSetzen(const QString& Feld, const QVariant& Wert, const QList<int>& Materialien)
{
    const QString feld = Feld.toUpper();
    // A column name cannot be bound as a parameter and goes into the SQL text below, so only the
    // four known names may pass. The check comes before starten(), so a refused column leaves the
    // transaction untouched.
    if (!istKopierbareSpalte(feld) && feld != QLatin1String("PROFIRSTIDMATERIAL"))
        throw mv::db::Error(QStringLiteral("Die Spalte %1 kann hier nicht gesetzt werden.").arg(Feld));
    starten();
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral("update MATSTAMM set %1 = :WERT where MATERIALNR = :NR").arg(feld));
    int n = 0;
    for (int nr : Materialien) {
        s.paramByName(QStringLiteral("WERT")).setValue(Wert);
        s.paramByName(QStringLiteral("NR")).setAsInteger(nr);
        s.execQuery();
        n += s.rowsAffected();
        s.close();
    }
    return n;
}

// With 5 rows and the selection 3, 1, 3, 9 the result is 1, 3: duplicates and rows outside the
// list drop out and the rest is sorted. A selection with no valid row gives an empty list, not all
// rows.
QList<int> TMaterialpflege::massenkopieZeilen(int Zeilenanzahl, const QList<int>& Selektiert)
{
    QList<int> out;
    if (Selektiert.isEmpty()) {
        for (int i = 0; i < Zeilenanzahl; ++i)
            out << i;
        return out;
    }
    for (int i : Selektiert) {
        if (i >= 0 && i < Zeilenanzahl && !out.contains(i))
            out << i;
    }
    std::sort(out.begin(), out.end());
    return out;
}

TProFirstPruefung TMaterialpflege::proFirstPruefen(const QList<TProFirstZeile>& Zeilen)
{
    TProFirstPruefung p;
    // The two tests are independent, so one material can count in both. An id of 0 with the unit
    // "Stk" raises both counters, while "kg" passes in any case.
    for (const TProFirstZeile& z : Zeilen) {
        if (z.ProFirstMaterialId <= 0)
            ++p.OhneMaterialtyp;
        if (z.Preismengeneinheit.toUpper() != QLatin1String("KG"))
            ++p.PreiseinheitNichtKg;
    }
    return p;
}

// " 12 " gives 12 and blank input gives 0. For "12a" or a number too large for int the answer is
// false and Nummer keeps its old value.
bool TMaterialpflege::materialtypLesen(const QString& Eingabe, int& Nummer)
{
    const QString t = Eingabe.trimmed();
    if (t.isEmpty()) {
        Nummer = 0;
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return false;
    Nummer = n;
    return true;
}

// These are the same four columns that wertSetzen accepts, and none of them is in the column lists
// of a duplicate.
void TMaterialpflege::listenwerteEinrichten(mv::db::Query* Liste)
{
    satzaenderung::nurGeaenderteSchreiben(Liste, QStringLiteral("MATSTAMM"), QStringLiteral("MATERIALNR"),
                                          {QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("PROFIRSTIDMATERIAL"),
                                           QStringLiteral("LEGIERUNGSZUSCHLAG"), QStringLiteral("SCHROTTZUSCHLAG")});
}

TErgebnis<> TMaterialpflege::listenwerteSpeichern(mv::db::Query* Liste)
{
    // rows posted before (the list posts a row it leaves) are committed too
    return datensatz::zeilenSchreiben(Liste, QStringLiteral("Beim Speichern ist ein Fehler aufgetreten! \r\n"
                                                            "Bitte Daten nach dem Verlassen überprüfen!"));
}
