// The quotation window's ways into the document archive (cases, side bar,
// scan companion, filing of printed quotations) and the rich-text editor of
// its text fields.
#include <QDateTime>
#include <QEvent>
#include <QHash>
#include <QPushButton>
#include <QTextEdit>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/vorgangsknopf.h"
#include "quotations/angebotform/fangebot.h"

// Links the quotation window to the document archive and opens the text editor for its long texts.
// archivEinrichten hooks up the side bar, the scan companion and the grid's clicks, so the grid
// and both text fields must exist before it runs. The callbacks set here go through
// mv::vcl::guarded and then into the methods below, which look at the quotation or row shown at
// that moment. Scan data and text editing work on stored values, so pending edits are saved first.
void TFAngebot::archivEinrichten()
{
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Angebot_Kunde;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) {
        mv::vcl::guarded([this] { _Seitenleiste_Aktualisieren(); });
    };
    qvFormData_ESB->OnGetIndexDataForScanSnap = [this](TqvFormData*) {
        mv::vcl::guarded([this] { _Scan_Indexdaten(); });
    };
    ESB_ExtendedSideBar = archivwege::seitenleisteErzeugen(this);
    // A QTextEdit receives its mouse events on the viewport and not on the widget itself. The
    // filter that kopfteileAufbauen sets on the editors would therefore miss clicks into the text.
    for (QTextEdit* e : {red_Vorspann, red_Nachspann})
        e->viewport()->installEventFilter(this);
    // A click on a title and a double click on a cell end in the same method. The flag tells them
    // apart: true for the title, false for the cell.
    grdAngebotPos->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { positionsspalteGeklickt(spalte, true); });
    };
    grdAngebotPos->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { positionsspalteGeklickt(spalte, false); });
    };
}

QString TFAngebot::Belegart() const
{
    // TYP "S" gives kind 2, and every other value, an empty one included, gives kind 1.
    return T_dataGlobal::_Vorgang_Belegart(Kopf("TYP") == QLatin1String("S") ? 2 : 1);
}

void TFAngebot::_Vorgang_Anzeigen()
{
    const int nr = AngebotNr();
    // Without a quotation the button is still updated, with an empty number, so it does not keep
    // the state of the quotation shown before.
    _Ergebnis_Zeigen(_Vorgang_Knopf_Zeigen(AdvGlowBtn_Vorgang, Belegart(), nr > 0 ? QString::number(nr) : QString(),
                                           QStringLiteral("Problem beim Ermitteln der Vorgänge des Angebots.")),
                     QStringLiteral("TFAngebot._Vorgang_Anzeigen()"));
}

void TFAngebot::AdvGlowBtn_VorgangClick()
{
    if (AngebotNr() > 0)
        archivwege::vorgaengeAnzeigen(Belegart(), QString::number(AngebotNr()));
}

void TFAngebot::_Seitenleiste_Aktualisieren()
{
    const int nr = AngebotNr();
    // The side bar is also called when no quotation is shown, then with empty texts and the group
    // -1, so it does not stay on the previous one. For quotation 12 the title is "Angebot: 12".
    archivwege::seitenleisteAktualisieren(ESB_ExtendedSideBar, nr > 0 ? QString::number(nr) : QString(),
                                          nr > 0 ? Kopf("DMS_GRUPPE_NR").toInt() : -1,
                                          nr > 0 ? QStringLiteral("Angebot: ") + QString::number(nr) : QString());
}

bool TFAngebot::_Scan_Indexdaten()
{
    const int nr = AngebotNr();
    if (nr <= 0 || !QAngebotPos->active())
        return false;
    // The index rows are fetched by quotation number alone, so a row still being edited has to be
    // saved to be among them.
    _Positionen_Speichern();
    const TErgebnis<QList<TScanIndexZeile>> index = _dataAngebot->_ScanIndex_Zeilen(nr);
    // index is only looked into after it has been found to hold a value, so the two tests must
    // keep this order. A failed read and a quotation without index rows both return false.
    if (!_Ergebnis_Zeigen(index, QStringLiteral("TFAngebot.ESB_ScanSnapIndexdaten()")) || index->isEmpty())
        return false;
    const QList<TScanIndexZeile>& zeilen = *index;
    const QDateTime erstellt = TabAngebot->fieldByName(QStringLiteral("ERSTELLUNGSDATUM")).asDateTime();
    // A quotation without a valid creation date is handed over with today's date.
    const QString datum =
        (erstellt.isValid() ? erstellt.date() : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
    return archivwege::scanUebergabe(Kopf("DMS_GRUPPE_NR").toInt(), datum, QString::number(nr),
                                     QStringLiteral("Angebot ") + QString::number(nr), zeilen);
}

void TFAngebot::positionsspalteGeklickt(const QString& Spalte, bool Titel)
{
    // Column names are compared in capitals, and _Positionstext_Bearbeiten relies on that for its
    // own table of titles.
    const QString spalte = Spalte.toUpper();
    if (spalte == QLatin1String("ARTIKELBEZ") || spalte == QLatin1String("ARTIKELBEZ_FREMDSPRACHE")
        || spalte == QLatin1String("BEMERKUNG")) {
        // The three text columns open the editor on either kind of click, so they are handled
        // before the test for the title.
        _Positionstext_Bearbeiten(spalte);
        return;
    }
    // The remaining columns react to their title only, and they act on the current row, not on all
    // rows.
    if (!Titel || aktuelleZeile() <= 0)
        return;
    if (spalte == QLatin1String("ARTIKELNR")) {
        const QString nr = QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
        bool imStamm = false;
        if (!nr.isEmpty() && _dataGlobal) {
            // The number is passed as a parameter, so quotes in it cannot break the statement. A
            // failed read falls back to 0 and ends like an article that is not in the master data.
            const TErgebnis<QVariant> anzahl = _dataGlobal->_Wert_Lesen(
                QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = :NR"), 0, {{QStringLiteral("NR"), nr}});
            _Ergebnis_Zeigen(anzahl);
            imStamm = anzahl.wertOder(0).toInt() > 0;
        }
        if (!imStamm) {
            mv::vcl::messageDlg(QStringLiteral("Der Artikel \"") + nr
                                    + QStringLiteral("\" existiert nicht in den Stammdaten."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        _Artikel_Oeffnen(nr, 0, 0);
    } else if (spalte == QLatin1String("ANFRAGENR")) {
        const int anfrage = QAngebotPos->fieldByName(QStringLiteral("ANFRAGENR")).asInteger();
        // A row without an enquiry number opens nothing.
        if (anfrage > 0) {
            _Formular_Oeffnen(QStringLiteral("TFKundenAnfrage"), false, nullptr, TFormularSchluessel(anfrage));
        }
    }
}

void TFAngebot::_Positionstext_Bearbeiten(const QString& Feld)
{
    if (aktuelleZeile() <= 0)
        return;
    static const QHash<QString, QString> titel{
        {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
        {QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), QStringLiteral("Fremdsprachige Artikelbezeichnung")},
        {QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung")}};
    // Feld has to be one of the three keys in capitals; any other name would give an empty title.
    const QString t = titel.value(Feld);
    QString text;
    // text only serves the call and is not read here. The edited field belongs to QAngebotPos, and
    // the save that follows stores the row.
    _Text_Bearbeiten(this, t, t, QStringLiteral("Bearbeiten Sie hier die ") + t + QLatin1Char('.'), nullptr, 1,
                     QAngebotPos, Feld, text);
    _Positionen_Speichern();
    grdAngebotPos->setFocus();
}

void TFAngebot::_Kopftext_Bearbeiten(bool Nachspann)
{
    // The editor works on the field in TabAngebot, so text just typed in the window has to be
    // stored there first. If that fails, the editor does not open and the typed text stays in the
    // window.
    if (AngebotNr() <= 0 || !_Kopftexte_Speichern())
        return;
    const QString t = Nachspann ? QStringLiteral("Nachspann") : QStringLiteral("Vorspann");
    QString text;
    _Text_Bearbeiten(this, t, t, QStringLiteral("Bearbeiten Sie hier den ") + t + QLatin1Char('.'), nullptr, 1,
                     TabAngebot, Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN"), text);
    _Kopf_Speichern();
    // The text fields are not bound to the dataset, so the changed text has to be loaded into them
    // by hand.
    kopftexteAnzeigen();
}
