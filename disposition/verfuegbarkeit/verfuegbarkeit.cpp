// The availability figures of an article's structure.
#include "disposition/verfuegbarkeit/verfuegbarkeit.h"

#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace verfuegbarkeit {

// The number is the position in arten plus one, so the order of the letters is fixed. Case
// matters: "D" gives 7, "d" gives -1.
int nummerTeileart(const QString& TeileArt)
{
    static const QString arten = QStringLiteral("BEKMTPD");
    const QString a = TeileArt.trimmed();
    // indexOf looks for a substring: an empty kind would be found at 0 and "BE" as well, and both
    // would pass for "B".
    if (a.size() != 1)
        return -1;
    const int i = arten.indexOf(a);
    return i < 0 ? -1 : i + 1;
}

// Returns the rows in the order the procedure delivers them, which the window relies on for its
// tree. A database error is not caught here; the window's load handles it.
QList<TVerfuegbarkeitZeile> laden(mv::db::Transaction* t, const QString& ArtikelNr, double Menge,
                                  const QString& TeileArt, const QDate& Termin)
{
    QList<TVerfuegbarkeitZeile> zeilen;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // A valid date is passed as the end of its day, so the limit takes in the whole day and not
    // just its midnight. An invalid one is passed as null.
    auto q = abfrage(t,
                     QStringLiteral("select * from ART_GET_VERFUEGBARKEIT(:ARTIKELNR, :MENGE, :TEILEART, "
                                    ":TEILEBEZEICHNUNG, :TERMIN)"),
                     {{QStringLiteral("ARTIKELNR"), ArtikelNr},
                      {QStringLiteral("MENGE"), Menge},
                      {QStringLiteral("TEILEART"), TeileArt},
                      {QStringLiteral("TEILEBEZEICHNUNG"), QVariant()},
                      {QStringLiteral("TERMIN"), Termin.isValid() ? QVariant(Termin.endOfDay()) : QVariant()}});
    for (q->open(); !q->eof(); q->next()) {
        // The explicit reference return type hands out the field itself; plain deduction would try
        // to copy it.
        auto f = [&q](const char* n) -> auto& { return q->fieldByName(QLatin1String(n)); };
        TVerfuegbarkeitZeile z;
        z.TeileNr = f("OC_TEILENR").asString().trimmed();
        z.TeileArt = f("OC_TEILEART").asString().trimmed();
        z.Ebene = f("OI_EBENE").asInteger();
        z.MengeEinzel = f("OD_MENGE_EINZEL").asDouble();
        z.MengeGesamt = f("OD_MENGE_GESAMT").asDouble();
        // The designation is stored as RTF and becomes plain text for the tree.
        z.Bezeichnung = _RTF_Klartext(f("OC_TEILEBEZ").asString());
        z.OberteilNr = f("OC_OBERTEILNR").asString().trimmed();
        z.Lagerbestand = f("OD_LAGERBESTAND").asDouble();
        z.Reservierbestand = f("OD_RESERVIERBESTAND").asDouble();
        z.Bestellbestand = f("OD_BESTELLBESTAND").asDouble();
        z.Fertigungsbestand = f("OD_FERTIGUNGSBESTAND").asDouble();
        z.Anforderungsumme = f("OD_ANFORDERUNGSUMME").asDouble();
        z.Mindestbestand = f("OD_MINDESTBESTAND").asDouble();
        z.MindestbestandVerwendbar = f("OS_MINDESTBESTAND_VERWENDBAR").asString().trimmed();
        z.Verfuegbar = f("OD_VERFUEGBARE_MENGE").asDouble();
        z.NummerTeileart = nummerTeileart(z.TeileArt);
        zeilen << z;
    }
    // The query is closed before the commit; both are reached only when all rows were read.
    q->close();
    ta.festschreiben();
    return zeilen;
}

// The kinds "M", "T" and "P" get no colour of their own, and the yellow of "K" and the grey of "D"
// keep the standard font colour. Those fields stay invalid, and the window skips them.
TVerfuegbarkeitFarben farben(const TVerfuegbarkeitZeile& z)
{
    TVerfuegbarkeitFarben c;
    if (z.TeileArt == QLatin1String("B")) {
        c.TeileArt = QColor(0, 128, 0);
        c.TeileArtSchrift = Qt::white;
    } else if (z.TeileArt == QLatin1String("E")) {
        c.TeileArt = QColor(0, 0, 255);
        c.TeileArtSchrift = Qt::white;
    } else if (z.TeileArt == QLatin1String("K")) {
        c.TeileArt = QColor(255, 255, 0);
    } else if (z.TeileArt == QLatin1String("D")) {
        c.TeileArt = QColor(128, 128, 128);
    }
    // Zero is tested first, so a part with a need of 0 and nothing available is red although 0 >=
    // 0. With a need of 2, 0.5 is yellow and 2 is green.
    if (z.Verfuegbar <= 0)
        c.Verfuegbar = QColor(255, 128, 128);
    else if (z.Verfuegbar >= z.MengeGesamt)
        c.Verfuegbar = QColor(128, 255, 128);
    else
        c.Verfuegbar = QColor(255, 255, 128);
    return c;
}

bool artikel(mv::db::Transaction* t, const QString& ArtikelNr, QString& Bezeichnung, QString& Typ)
{
    // Both results are emptied first, so a caller never sees old values when the article is
    // unknown.
    Bezeichnung.clear();
    Typ.clear();
    // A blank number is answered without asking the database.
    if (ArtikelNr.trimmed().isEmpty())
        return false;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t,
                     QStringLiteral("select art.ARTIKELNR, art.ARTIKELBEZ, art.TYP from ARTIKEL art "
                                    "where art.ARTIKELNR = :cTeileNr"),
                     {{QStringLiteral("cTeileNr"), ArtikelNr}});
    q->open();
    const bool gefunden = !q->eof();
    if (gefunden) {
        Bezeichnung = _RTF_Klartext(q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
        Typ = q->fieldByName(QStringLiteral("TYP")).asString().trimmed();
    }
    q->close();
    ta.festschreiben();
    return gefunden;
}

// Blank text is refused before the conversion and leaves Wert untouched.
bool menge(const QString& Text, double& Wert)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    return mv::text::tryStrToFloat(t, Wert);
}

} // namespace verfuegbarkeit
