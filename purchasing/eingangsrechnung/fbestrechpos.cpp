/*
 * Lists the invoice positions that refer to one purchase document and shows their gross sum. The
 * constructor reads the document number from the form key, and FormCreate starts the first load
 * once the base has been set up. The load stores the number in m_bestellNr, refreshes the list,
 * for which Bedingungen binds that number, and then adds up the rows. Satz_Aendern leads from the
 * current row to its invoice window.
 */
#include "purchasing/eingangsrechnung/fbestrechpos.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

TFBestRechPos::TFBestRechPos(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFBestRechPos"), QStringLiteral("Rechnungspositionen zu Bestellung"),
                     QStringLiteral("Hier erhalten Sie einen Überblick über die vorhandenenen Rechnungspositionen zur "
                                    "Bestellung (= bereits in Rechnung gestellte Bestellpositionen)."));
    resize(1000, 500);
    // TEILEBEZ is cut to its first 200 characters and cast to varchar(200), so the grid gets a
    // short text column.
    Abfrage_Setzen(QStringLiteral("select brp.NUMMER, brp.BESTNR, brp.BESTPOS, brp.RECHNR, brp.RECHPOS, brp.KENNZEICHEN, "
                                  "brp.TEILENR, cast(substring(brp.TEILEBEZ from 1 for 200) as varchar(200)) as TEILEBEZ, "
                                  "brp.MENGE, brp.EPREIS, brp.RABATTPROZ, brp.GPREISBRUTTO from BESTRECHPOS brp"));
    Schluessel_Setzen(QStringLiteral("BESTRECHPOS"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Bestell-~position"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *"));
    Spalte(QStringLiteral("RECHPOS"), QStringLiteral("Rechnungs-~position *"));
    Spalte(QStringLiteral("KENNZEICHEN"), QStringLiteral("Kenn-~zeichen"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer *"));
    Spalte(QStringLiteral("TEILEBEZ"), QStringLiteral("Teilebezeichung"), 30);
    Spalte(QStringLiteral("MENGE"), QStringLiteral("Menge"));
    Spalte(QStringLiteral("EPREIS"), QStringLiteral("Einzel-~preis"));
    Spalte(QStringLiteral("RABATTPROZ"), QStringLiteral("Rabatt %"));
    Spalte(QStringLiteral("GPREISBRUTTO"), QStringLiteral("Bruttopreis"), Summe);
    Sortierung(QStringLiteral("Bestellposition"), QStringLiteral("brp.BESTPOS, brp.RECHNR, brp.RECHPOS"));
    // nothing is deleted or written here
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, true);
    lSumBrutto = new QLabel(this);
    lSumBrutto->setObjectName(QStringLiteral("lSumBrutto"));
    Knopfleiste()->insertWidget(0, new QLabel(QStringLiteral("Summe:"), this));
    Knopfleiste()->insertWidget(1, lSumBrutto);
    bool ok = false;
    // The number is stored in its plain form, so " 05030 " becomes "5030". Without a whole number
    // m_bestellNr stays empty and FormCreate loads nothing.
    const int nr = _Formularschluessel(this).Schluessel.trimmed().toInt(&ok);
    if (ok)
        m_bestellNr = QString::number(nr);
}

void TFBestRechPos::FormCreate()
{
    TFListenfenster::FormCreate();
    if (!m_bestellNr.isEmpty())
        _Rechnungspositionen_Zu_Bestellung_Ermitteln(m_bestellNr);
}

void TFBestRechPos::_Rechnungspositionen_Zu_Bestellung_Ermitteln(const QString& BestellNr)
{
    // Must be set before Aktualisieren, because Bedingungen takes the number from this member.
    m_bestellNr = BestellNr.trimmed();
    const QString titel = QStringLiteral("Rechnungspositionen zu Bestellung ") + m_bestellNr;
    setCaption(titel);
    Aktualisieren();
    double summe = 0;
    if (qry_Liste->active()) {
        for (qry_Liste->first(); !qry_Liste->eof(); qry_Liste->next())
            summe += qry_Liste->fieldByName(QStringLiteral("GPREISBRUTTO")).asDouble();
        // The summing loop leaves the query behind its last row; this puts it back on the first,
        // from which Satz_Aendern can read RECHNR.
        qry_Liste->first();
    }
    lSumBrutto->setText(QLocale(QLocale::German, QLocale::Germany).toString(summe, 'f', 2));
}

void TFBestRechPos::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    bool ok = false;
    const int nr = m_bestellNr.toInt(&ok);
    Sql << QStringLiteral("brp.BESTNR = :cBestellNr");
    // The condition stays in the query even without a valid number, since leaving it out would
    // list the positions of all documents. The substitute value takes the place of the number
    // then.
    Werte.insert(QStringLiteral("cBestellNr"), ok ? nr : -2147483647);
}

void TFBestRechPos::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    const QString rechNr = grd_Liste->Count() > 0 && qry_Liste->active()
                               ? qry_Liste->fieldByName(QStringLiteral("RECHNR")).asString().trimmed()
                               : QString();
    if (rechNr.isEmpty())
        return;
    const QString klasse = QStringLiteral("TFBestRech");
    // Asked before the window is created, so a refusal leaves no window behind.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(rechNr));
    if (f)
        f->show();
}
