// The pre-calculation window's ways into the document archive: its cases,
// the side bar, the scan companion and the index of a printed article.
#include <QDate>
#include <QPushButton>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/formdata.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/screen.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/vorgangsknopf.h"
#include "quotations/vkartikel/fvkartikel.h"

namespace {

// the archive's document kind of pre-calculation articles
const int kBelegartVorkalkulation = 4;

} // namespace

// Sets up the archive side of the window. The handlers hung in here look at m_geladen when they
// run, not now, so they follow whichever article is loaded by then and need no rewiring after a
// change of article.
void TFVkArtikel::archivEinrichten()
{
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Vorkalkulation_Artikel;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) {
        mv::vcl::guarded([this] { _Seitenleiste_Aktualisieren(); });
    };
    // The handler drops the bool of _Scan_Indexdaten, so a scan without a loaded article simply
    // ends there.
    qvFormData_ESB->OnGetIndexDataForScanSnap = [this](TqvFormData*) {
        mv::vcl::guarded([this] { _Scan_Indexdaten(); });
    };
    ESB_ExtendedSideBar = archivwege::seitenleisteErzeugen(this);
    connect(AdvGlowBtn_Vorgang, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AdvGlowBtn_VorgangClick(); }); });
    // Gives the button its first state; later changes of m_geladen need this call again, as the
    // button does not watch the article.
    _Vorgang_Anzeigen();
}

void TFVkArtikel::_Vorgang_Anzeigen()
{
    _Ergebnis_Zeigen(_Vorgang_Knopf_Zeigen(AdvGlowBtn_Vorgang, T_dataGlobal::_Vorgang_Belegart(kBelegartVorkalkulation),
                                           m_geladen, QStringLiteral("Problem beim Ermitteln der Vorgänge des Artikels.")),
                     QStringLiteral("TFVkArtikel._Vorgang_Anzeigen()"));
}

void TFVkArtikel::AdvGlowBtn_VorgangClick()
{
    // Without a loaded article there is no number to search the cases by, so the click does
    // nothing.
    if (!m_geladen.isEmpty())
        archivwege::vorgaengeAnzeigen(T_dataGlobal::_Vorgang_Belegart(kBelegartVorkalkulation), m_geladen);
}

void TFVkArtikel::_Seitenleiste_Aktualisieren()
{
    // With no article the side bar is still called, with an empty number, group -1 and an empty
    // caption, so it does not stay on the article shown before.
    const bool da = !m_geladen.isEmpty();
    archivwege::seitenleisteAktualisieren(ESB_ExtendedSideBar, da ? kopfText("NUMMER") : QString(),
                                          da ? kopfText("DMS_GRUPPE_NR").toInt() : -1,
                                          da ? QStringLiteral("VK-Artikel: ") + m_geladen : QString());
}

bool TFVkArtikel::_Scan_Indexdaten()
{
    if (m_geladen.isEmpty())
        return false;
    // Taken once, so the index value and the date handed over agree even around midnight.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    TScanIndexZeile z;
    z.Art = QStringLiteral("K");
    z.Name = QStringLiteral("VK-Artikel: Datum | VK-Artikel-Nr. | VK-Artikel-Bezeichnung");
    z.Paare = {{QStringLiteral("VK_ARTIKEL_BEZEICHNUNG"), kopfText("ARTIKELBEZ")},
               {QStringLiteral("VK_ARTIKEL_NUMMER"), m_geladen},
               {QStringLiteral("VK_ARTIKEL_DATUM"), heute}};
    return archivwege::scanUebergabe(kopfText("DMS_GRUPPE_NR").toInt(), heute, QStringLiteral("VK-Artikel_") + m_geladen,
                                     QStringLiteral("VK-Artikel ") + m_geladen, {z});
}

void TFVkArtikel::_DMS_Indexdaten(const QString& Format, QString& Felder, QString& Werte) const
{
    // The description is stored as rich text; its control words must not get into the index
    // values.
    const QString bezeichnung = mv::richtext::rtfToPlainText(kopfText("ARTIKELBEZ"), QStringLiteral(" ")).trimmed();
    // Felder and Werte are parallel lists, matched by position, so a change to one needs the same
    // change in the other. Article 4711, "Flansch", Format "PDF" gives "4711;4711;Flansch;PDF";
    // the number stands twice because two fields take it.
    Felder = QStringLiteral("VK_ARTIKEL_NUMMER;ARTIKEL_NUMMER;VK_ARTIKEL_BEZEICHNUNG;AUSGABE_FORMAT");
    Werte = m_geladen + QLatin1Char(';') + m_geladen + QLatin1Char(';') + bezeichnung + QLatin1Char(';') + Format;
}
