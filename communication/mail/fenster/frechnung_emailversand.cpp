/*
 * Builds the dialog that turns one invoice into a stored e-mail order, with a rendered PDF as its
 * first attachment. doShow fills the fields from the properties the caller has set; taking over a
 * report then fixes the order's folder and PDF path and starts a timer, whose step does the
 * rendering. Saving is refused until a rendering has succeeded. The folder, the PDF path and the
 * two flags m_abgebrochen and Gespeichert are shared by these steps, and doClose reads them to
 * decide whether the files stay with the order or are deleted.
 */
#include "communication/mail/fenster/frechnung_emailversand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/dateihilfen.h"
#include "core/services/shellstart.h"
#include "documents/archive/daten/indexdaten.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

namespace {

const QString kManuell = QStringLiteral("Der E-Mail-Versand ist durch den Anwender manuell zu versenden.");
const QString kAutomatisch = QStringLiteral("Die E-Mail wird über einen Dienst im Hintergrund automatisch versendet.");
const QString kLesebestNichtVerfuegbar = QStringLiteral(
    "Das Anfordern von Lesebestätigungen steht nicht (mehr) zur Verfügung.\r\n\r\nBitte wenden Sie sich an die Fa. "
    "Quorvand Software GmbH, sollte\r\ndieses Feature (erneut) benötigt werden.");

// The parent widget owns the new field; the name must be a Latin-1 literal, as it becomes the Qt
// object name.
QLineEdit* zeile(QWidget* eltern, const char* name)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

// Only widgets and connections are made here. Anything that depends on the invoice has to wait for
// doShow, because the caller sets the properties after construction. Qt's parent links free the
// widgets, so the destructor has nothing to do.
TFRechnung_EMailVersand::TFRechnung_EMailVersand(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechnung_EMailVersand"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    m_post = _dataPostausgang();
    // Used by indexText alone, to read the archive group of the invoice.
    m_ta = datenzugriff::neueTransaktion(this, QStringLiteral("ta_EMailVersand"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    haupt->addWidget(ip_Kopf);
    auto* mitte = new QHBoxLayout();
    haupt->addLayout(mitte, 1);

    auto* links = new QVBoxLayout();
    mitte->addLayout(links, 1);
    links->addWidget(new QLabel(QStringLiteral("Dokument (E-Mail-Anhang) erzeugen als ..."), this));
    lst_Reporte = new QListWidget(this);
    lst_Reporte->setObjectName(QStringLiteral("lst_Reporte"));
    links->addWidget(lst_Reporte);
    btn_DokumentErzeugen = mv::vcl::button(this, QStringLiteral("btn_DokumentErzeugen"), QStringLiteral("Dokument\r\nerzeugen"));
    links->addWidget(btn_DokumentErzeugen);
    links->addWidget(new QLabel(QStringLiteral("Dokumentenvorschau"), this));
    pnl_Vorschau = new QWidget(this);
    pnl_Vorschau->setObjectName(QStringLiteral("pnl_Vorschau"));
    pnl_Vorschau->setMinimumSize(300, 300);
    auto* vl = new QVBoxLayout(pnl_Vorschau);
    vl->setContentsMargins(0, 0, 0, 0);
    lbl_Erzeuge = new QLabel(QStringLiteral("Erzeuge PDF-Dokument. Bitte warten ..."), pnl_Vorschau);
    lbl_Erzeuge->setObjectName(QStringLiteral("lbl_Erzeuge"));
    lbl_Erzeuge->setAlignment(Qt::AlignCenter);
    lbl_Erzeuge->hide();
    vl->addWidget(lbl_Erzeuge);
    links->addWidget(pnl_Vorschau, 1);

    auto* rechts = new QGridLayout();
    mitte->addLayout(rechts, 1);
    // The current grid row. The last widget of a row carries the r++, so label, field and button
    // of the recipient share row 0 and the copy field starts at row 1. A widget added to a row
    // must go before that increment.
    int r = 0;
    rechts->addWidget(new QLabel(QStringLiteral("Empfänger"), this), r, 0);
    ed_Empfaenger = zeile(this, "ed_Empfaenger");
    ed_Empfaenger->setReadOnly(true);
    rechts->addWidget(ed_Empfaenger, r, 1);
    btn_EmpfaengerFreigeben = mv::vcl::button(this, QStringLiteral("btn_EmpfaengerFreigeben"), QStringLiteral("..."));
    rechts->addWidget(btn_EmpfaengerFreigeben, r++, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Kopie (CC)"), this), r, 0);
    ed_Kopie = zeile(this, "ed_Kopie");
    rechts->addWidget(ed_Kopie, r++, 1, 1, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Blindkopie (BCC)"), this), r, 0);
    ed_Blindkopie = zeile(this, "ed_Blindkopie");
    rechts->addWidget(ed_Blindkopie, r++, 1, 1, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Absender"), this), r, 0);
    cbx_Absender = new QComboBox(this);
    cbx_Absender->setObjectName(QStringLiteral("cbx_Absender"));
    rechts->addWidget(cbx_Absender, r++, 1, 1, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Betreff:"), this), r, 0);
    ed_Betreff = zeile(this, "ed_Betreff");
    // The limit also holds for text set by code: a preset subject longer than 100 characters is
    // cut when cbx_AbsenderChange puts it in.
    ed_Betreff->setMaxLength(100);
    rechts->addWidget(ed_Betreff, r++, 1, 1, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Nachricht:"), this), r, 0);
    mem_Nachricht = new QTextEdit(this);
    mem_Nachricht->setObjectName(QStringLiteral("mem_Nachricht"));
    // The order stores the message as plain text, so pasted formatting is dropped at once instead
    // of being lost on saving.
    mem_Nachricht->setAcceptRichText(false);
    rechts->addWidget(mem_Nachricht, r++, 1, 1, 2);
    chk_Lesebestaetigung = new QCheckBox(QStringLiteral("Lesebestätigung anfordern"), this);
    chk_Lesebestaetigung->setObjectName(QStringLiteral("chk_Lesebestaetigung"));
    rechts->addWidget(chk_Lesebestaetigung, r++, 1, 1, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Anlagen"), this), r, 0);
    lst_Anlagen = new QListWidget(this);
    lst_Anlagen->setObjectName(QStringLiteral("lst_Anlagen"));
    rechts->addWidget(lst_Anlagen, r++, 1, 1, 2);
    btn_AnhangHinzufuegen = mv::vcl::button(this, QStringLiteral("btn_AnhangHinzufuegen"), QStringLiteral("Anhang hinzufügen"));
    btn_AnhangEntfernen = mv::vcl::button(this, QStringLiteral("btn_AnhangEntfernen"), QStringLiteral("Anhang entfernen"));
    rechts->addWidget(btn_AnhangHinzufuegen, r, 1);
    rechts->addWidget(btn_AnhangEntfernen, r++, 2);
    rechts->addWidget(new QLabel(QStringLiteral("Versandart"), this), r, 0);
    cbx_Versandart = new QComboBox(this);
    cbx_Versandart->setObjectName(QStringLiteral("cbx_Versandart"));
    // The item data "M" or "A" is what the order stores as its dispatch kind. The positions count
    // too: _Report_Uebernehmen selects index 1 for "A" and index 0 for anything else, so the two
    // items must keep this order.
    cbx_Versandart->addItem(QStringLiteral("Manuell"), QStringLiteral("M"));
    cbx_Versandart->addItem(QStringLiteral("Automatisch (Dienst)"), QStringLiteral("A"));
    rechts->addWidget(cbx_Versandart, r++, 1, 1, 2);
    lbl_Versandart = new QLabel(kManuell, this);
    lbl_Versandart->setObjectName(QStringLiteral("lbl_Versandart"));
    lbl_Versandart->setWordWrap(true);
    rechts->addWidget(lbl_Versandart, r++, 1, 1, 2);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Versandauftrag speichern"),
                                    QStringLiteral("E-Mail für späteren Versand speichern"));
    fuss->addWidget(btn_Abbrechen);
    fuss->addWidget(btn_Speichern);
    haupt->addLayout(fuss);

    tmr_Pdf = new QTimer(this);
    tmr_Pdf->setObjectName(QStringLiteral("tmr_Pdf"));
    // Starting the timer again while it runs begins the second anew, so quick repeated clicks on
    // "Dokument erzeugen" end in one rendering. The delay also lets the event loop paint the
    // waiting label before the rendering occupies the thread.
    tmr_Pdf->setSingleShot(true);
    tmr_Pdf->setInterval(1000);
    connect(tmr_Pdf, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _PDF_Erzeugen(); }); });
    connect(btn_DokumentErzeugen, &QPushButton::clicked, this, [this] { btn_DokumentErzeugenClick(); });
    connect(btn_AnhangHinzufuegen, &QPushButton::clicked, this, [this] { btn_AnhangHinzufuegenClick(); });
    connect(btn_AnhangEntfernen, &QPushButton::clicked, this, [this] { btn_AnhangEntfernenClick(); });
    connect(btn_EmpfaengerFreigeben, &QPushButton::clicked, this, [this] { btn_EmpfaengerFreigebenClick(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { btn_SpeichernClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // activated fires for a choice made by the user, not for setCurrentIndex; doShow therefore
    // calls cbx_AbsenderChange itself after selecting the default account.
    connect(cbx_Absender, &QComboBox::activated, this, [this] { cbx_AbsenderChange(); });
    // currentIndexChanged also fires when code changes the index, so the explanatory label follows
    // the central setting applied in _Report_Uebernehmen.
    connect(cbx_Versandart, &QComboBox::currentIndexChanged, this, [this] { cbx_VersandartChange(); });
    // When read receipts are locked the box stays clickable, so that the click can explain why.
    // The tick is taken back before the message opens; setChecked does not emit clicked, so the
    // handler does not call itself.
    connect(chk_Lesebestaetigung, &QCheckBox::clicked, this, [this] {
        if (!chk_Lesebestaetigung->isEnabled() || chk_Lesebestaetigung->property("gesperrt").toBool()) {
            chk_Lesebestaetigung->setChecked(false);
            mv::vcl::messageDlg(kLesebestNichtVerfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        }
    });
}

TFRechnung_EMailVersand::~TFRechnung_EMailVersand() = default;

// The text serves the captions and is also the key by which _Reporte_Einlesen asks for the reports
// on offer, so changing a wording here changes which reports are requested.
QString TFRechnung_EMailVersand::Belegtext() const
{
    if (Rechnungsart == QLatin1String("G"))
        return QStringLiteral("Korrekturrechnung");
    if (Rechnungsart == QLatin1String("P"))
        return QStringLiteral("Proforma-Rechnung");
    return QStringLiteral("Rechnung");
}

// Accounts, default account, subject and message presets and the sender address are all looked up
// under this type. A proforma invoice has no type of its own here and uses that of an ordinary
// invoice.
QString TFRechnung_EMailVersand::EMailTyp() const
{
    return Rechnungsart == QLatin1String("G") ? QStringLiteral("Korrekturrechnung") : QStringLiteral("Rechnung");
}

// Stored in the order together with the invoice number. "P" gives "Rechnung Ausgang", although
// Belegtext names it separately.
QString TFRechnung_EMailVersand::Belegart() const
{
    return Rechnungsart == QLatin1String("G") ? QStringLiteral("Korrekturrechnung Ausgang")
                                              : QStringLiteral("Rechnung Ausgang");
}

// The accounts come before the reports, since a single report starts its rendering from here and
// the sender should be settled by then.
void TFRechnung_EMailVersand::doShow()
{
    TFQuorForm_MV::doShow();
    const QString art = Belegtext();
    // Only "J", with surrounding blanks ignored, unlocks read receipts; without _dataGlobal they
    // stay locked.
    const bool lesebest = _dataGlobal && _dataGlobal->Versand_mit_Lesebestaetigung.trimmed() == QLatin1String("J");
    chk_Lesebestaetigung->setProperty("gesperrt", !lesebest);
    ed_Empfaenger->setText(EMailAdresse);
    ip_Kopf->SetTitle(art + QStringLiteral(" per E-Mail"));
    // The kind is used twice, the second time as part of a compound: for "G" the text reads "Diese
    // Korrekturrechnung wird als E-Mail-Versandauftrag an den Korrekturrechnungsempfänger
    // gespeichert."
    ip_Kopf->SetCaption(QStringLiteral("Diese ") + art + QStringLiteral(" wird als E-Mail-Versand")
                        + QStringLiteral("auftrag an den ") + art + QStringLiteral("sempfänger gespeichert."));
    setCaption(ip_Kopf->Title());
    QStringList konten;
    int standard = 0;
    m_post->_EMailKonten_Laden(EMailTyp(), konten, standard);
    cbx_Absender->clear();
    // Each entry holds the shown name and the account number, separated by a tab: "Buchhaltung\t7"
    // becomes the item "Buchhaltung" with the data 7. The number, not the position, identifies the
    // account from here on.
    for (const QString& k : konten)
        cbx_Absender->addItem(k.section(QLatin1Char('\t'), 0, 0), k.section(QLatin1Char('\t'), 1).toInt());
    // findData gives -1 when the default account is not among those loaded, and a default of 0
    // means there is none; in both cases the user has to choose.
    const int i = cbx_Absender->findData(standard);
    if (standard > 0 && i >= 0) {
        cbx_Absender->setCurrentIndex(i);
        cbx_AbsenderChange();
    } else {
        // A combo box selects its first item by itself when it is filled. Without this reset an
        // account would appear chosen although its subject and message had not been loaded.
        cbx_Absender->setCurrentIndex(-1);
    }
    // With exactly one report there is nothing to choose and the rendering is started at once;
    // with several, the first is merely preselected and the button starts it.
    if (_Reporte_Einlesen() == 1)
        _Report_Uebernehmen();
    cbx_VersandartChange();
}

// Fills the visible list and m_reporte in the same order, because _Report_Uebernehmen uses the
// list row as index into m_reporte. Returns the number of reports, and 0 also when the query
// failed, after reporting the reason.
int TFRechnung_EMailVersand::_Reporte_Einlesen()
{
    lst_Reporte->clear();
    m_reporte.clear();
    const auto r = m_post->_Versand_Reporte(Belegtext());
    if (!r) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFRechnung_EMailVersand._Reporte_Einlesen()"),
                                        QStringLiteral("Problem beim Ermitteln der verfügbaren Reporte.\r\n") + r.Detail(),
                                        r.Detail(), nullptr);
        return 0;
    }
    m_reporte = *r;
    for (const auto& rep : m_reporte)
        lst_Reporte->addItem(rep.Name);
    if (!m_reporte.isEmpty())
        lst_Reporte->setCurrentRow(0);
    return int(m_reporte.size());
}

// Takes over the selected report, prepares the order's folder and starts the timer; the PDF does
// not exist yet when this returns. Without a valid row nothing changes.
void TFRechnung_EMailVersand::_Report_Uebernehmen()
{
    const int zeile = lst_Reporte->currentRow();
    if (zeile < 0 || zeile >= m_reporte.size())
        return;
    m_report = m_reporte[zeile].Report;
    m_projekt = Report_Verzeichnis + m_reporte[zeile].Datei;
    QString ablage, art;
    // The folder is the central storage path plus Praefix, so "D:/Mail/" and "{MV_12}" give
    // "D:/Mail/{MV_12}/", and the PDF lies in it under Dateiname. No separator is inserted after
    // the storage path, so the setting has to end with one. mkpath also creates missing parent
    // folders.
    if (m_post->_Zentrale_Einstellungen_Lesen(ablage, art)) {
        cbx_Versandart->setCurrentIndex(art == QLatin1String("A") ? 1 : 0);
        m_ordner = ablage + Praefix + QLatin1Char('/');
        m_pdfPfad = m_ordner + Dateiname;
        QDir().mkpath(m_ordner);
    }
    // Catches both an unread setting, which leaves the path empty, and a folder that could not be
    // created, as the result of mkpath is not looked at above. Without a folder there is no place
    // for attachments, so saving is disabled.
    if (m_ordner.isEmpty() || !QDir(m_ordner).exists()) {
        btn_Speichern->setEnabled(false);
        lst_Anlagen->setEnabled(false);
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFRechnung_EMailVersand.FQuorForm_MVShow()"),
                                        QStringLiteral("Das Ablageverzeichnis für E-Mail-Anlagen \"") + m_ordner
                                            + QStringLiteral("\" ist nicht verfügbar."),
                                        QString(), nullptr);
        return;
    }
    // The preview is closed first because the file it shows is about to be deleted and written
    // anew.
    m_vorschau.schliessen();
    if (m_report.isEmpty())
        return;
    // Removing the previous PDF keeps an older rendering from being taken for the new one if the
    // rendering fails.
    if (QFileInfo::exists(m_pdfPfad))
        QFile::remove(m_pdfPfad);
    lbl_Erzeuge->show();
    lbl_Erzeuge->raise();
    tmr_Pdf->start();
}

void TFRechnung_EMailVersand::_PDF_Erzeugen()
{
    // Has no effect when the timer itself calls, being single-shot; on a direct call it cancels a
    // pending run that would render a second time.
    tmr_Pdf->stop();
    QString fehler;
    // The report receives the invoice number as text under the parameter name "RechnungsNr". The
    // result overwrites the flag from an earlier run, so a failed repeat blocks saving even if a
    // PDF had been made before.
    m_pdfErzeugt = m_post->_Rechnung_PDF_Erzeugen(m_pdfPfad, m_projekt, m_report, QStringLiteral("RechnungsNr"),
                                                  QString::number(RechNr), fehler);
    lbl_Erzeuge->hide();
    if (!m_pdfErzeugt) {
        mv::vcl::messageDlg(QStringLiteral("Problem beim Erzeugen des PDF-Dokumentes:\r\n") + fehler,
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_vorschau.zeigen(pnl_Vorschau, m_pdfPfad);
}

void TFRechnung_EMailVersand::btn_DokumentErzeugenClick()
{
    if (m_reporte.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurden keine verfügbaren Reporte gefunden.\r\n\r\nBitte wenden Sie sich an "
                                           "einen Mitarbeiter der\r\nQuorvand Software GmbH."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    _Report_Uebernehmen();
}

// Returns false while no folder has been set up by _Report_Uebernehmen, and when the copy is not
// there afterwards.
bool TFRechnung_EMailVersand::_Anhang_Hinzufuegen(const QString& Datei)
{
    if (m_ordner.isEmpty() || !QDir(m_ordner).exists())
        return false;
    // QFile::copy does not overwrite an existing file, so the target needs a name still unused in
    // the folder.
    const QString ziel = _Freier_Dateiname(m_ordner, QFileInfo(Datei).fileName());
    QFile::copy(Datei, ziel);
    if (!QFileInfo::exists(ziel))
        return false;
    // The list holds the path of the copy, not of the chosen file. Saving attaches these paths and
    // cancelling deletes them, so the user's original is touched by neither.
    lst_Anlagen->addItem(ziel);
    return true;
}

void TFRechnung_EMailVersand::btn_AnhangHinzufuegenClick()
{
    QString datei;
    // The first dialog opens in the user's directory, later ones in the folder of the last chosen
    // file.
    const QString start = m_letzterOrdner.isEmpty() ? Aktuelles_Benutzerverzeichnis : m_letzterOrdner;
    if (!_Datei_Dialog(this, QStringLiteral("*.*"), QStringLiteral("Alle Dateien|*.*"), start,
                       QStringLiteral("Datei/Dokument auswählen"), datei, true, false, false, true))
        return;
    m_letzterOrdner = QFileInfo(datei).absolutePath();
    _Anhang_Hinzufuegen(datei);
}

void TFRechnung_EMailVersand::btn_AnhangEntfernenClick()
{
    if (!lst_Anlagen->currentItem())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Anhang aus der Liste entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // takeItem hands the item's ownership to the caller, hence the delete.
    delete lst_Anlagen->takeItem(lst_Anlagen->currentRow());
}

// Saving takes the recipient from the field and not from EMailAdresse, so an address changed after
// this step is the one the order gets.
void TFRechnung_EMailVersand::btn_EmpfaengerFreigebenClick()
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Empfänger zur Bearbeitung freigeben?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    ed_Empfaenger->setReadOnly(false);
    ed_Empfaenger->setFocus();
}

// Replaces subject and message with the presets for the mail type and the selected account; text
// typed before the change of account is overwritten.
void TFRechnung_EMailVersand::cbx_AbsenderChange()
{
    QString betreff, nachricht;
    m_post->_EMailTyp_Vorgaben_Lesen(EMailTyp(), cbx_Absender->currentData().toInt(), betreff, nachricht);
    ed_Betreff->setText(betreff);
    mem_Nachricht->setPlainText(nachricht);
}

void TFRechnung_EMailVersand::cbx_VersandartChange()
{
    lbl_Versandart->setText(cbx_Versandart->currentData().toString() == QLatin1String("A") ? kAutomatisch : kManuell);
}

// Collects the archive's index text for the PDF, called once the order has been stored. A missing
// group or missing keywords are reported but do not stop it, as the order exists by then and the
// document should still be filed.
QString TFRechnung_EMailVersand::indexText()
{
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = Anmeldename;
    // the document's date as the invoice hands it in (its print date, or
    // today when it was never printed), not the moment the order is stored
    x.Zeitwert = Belegdatum.isValid() ? QDateTime(Belegdatum, QTime(0, 0)) : QDateTime::currentDateTime();
    x.DocName = Dateiname;
    x.Dokumenten_Name = Dateiname;
    // the invoice number is the document's duplicate key: the archive finds the mailed invoice by it
    x.Dokument_Nr_Duplikat_Check = QString::number(RechNr);
    try {
        x.Gruppe_Nr = datenzugriff::festLesen(datenzugriff::gebunden(m_ta),
                                              QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = :NR"),
                                              {{QStringLiteral("NR"), RechNr}})
                          .toInt();
    } catch (const std::exception& e) {
        // the index goes out without a group; the reason is reported
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFRechnung_EMailVersand.indexText()"),
                                        QStringLiteral("Problem beim Ermitteln der DMS-Gruppe der Rechnung."),
                                        QString(), &e);
    }
    QString namen, werte;
    // The keywords are taken over only if the lookup succeeded; _Ergebnis_Zeigen covers the
    // failure message.
    if (_Ergebnis_Zeigen(_DataRechnung()->_DMS_Schlagworte(RechNr, QStringLiteral("PDF"), namen, werte),
                         QStringLiteral("T_dataRechnung._DMS_Schlagworte()")))
        x._Schlagworte_Uebernehmen(namen, werte);
    return x._Index_Text_Versand(_Rechnung_Kuerzel(Rechnungsart));
}

// Case and surrounding blanks do not matter: " g " gives "A-RECH-KORREKTUR". Any kind not listed,
// the empty one included, falls through to "A-RECH".
QString TFRechnung_EMailVersand::_Rechnung_Kuerzel(const QString& Art)
{
    const QString a = Art.trimmed().toUpper();
    if (a == QLatin1String("G"))
        return QStringLiteral("A-RECH-KORREKTUR");
    if (a == QLatin1String("P"))
        return QStringLiteral("A-RECH-PROFORMA");
    if (a == QLatin1String("V"))
        return QStringLiteral("A-RECH-VORLAGE");
    return QStringLiteral("A-RECH");
}

// Stores the order first, then files the PDF into the archive, then closes. Each early exit sets
// m_abgebrochen back to true, so that closing the dialog afterwards still cleans up.
void TFRechnung_EMailVersand::btn_SpeichernClick()
{
    m_abgebrochen = false;
    if (!m_pdfErzeugt) {
        mv::vcl::messageDlg(QStringLiteral("Achtung: Es wurde (noch) kein PDF-Dokument als Anlage erzeugt.\r\n\r\nBitte "
                                           "erzeugen Sie ein PDF-Dokument oder prüfen Sie eventuell\r\nauftretende "
                                           "Problemmeldungen."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        m_abgebrochen = true;
        return;
    }
    // The rendered PDF comes first, followed by the listed copies; the order receives them as one
    // text with a path on each line.
    QStringList anhaenge{m_pdfPfad};
    for (int i = 0; i < lst_Anlagen->count(); ++i)
        anhaenge << lst_Anlagen->item(i)->text();
    TMailVersandDaten d;
    d.EMailAdresse = ed_Empfaenger->text().trimmed();
    d.Belegart = Belegart();
    d.Belegnummer = RechNr;
    d.Konto = cbx_Absender->currentData().toInt();
    // the sender of the account as the dialog's own mail type has it
    d.Absender = m_post->_EMailKonto_Adresse_Lesen(EMailTyp(), d.Konto);
    d.Betreff = ed_Betreff->text();
    d.Nachricht = mem_Nachricht->toPlainText();
    d.Anhaenge = anhaenge.join(QStringLiteral("\r\n")).trimmed();
    // Praefix also names the attachment folder, so the order's number leads to its files.
    d.EMailNummer = Praefix;
    d.MailVersandID = MailVersandID;
    d.Kopie = ed_Kopie->text().trimmed();
    d.Blindkopie = ed_Blindkopie->text().trimmed();
    d.Lesebestaetigung = chk_Lesebestaetigung->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    d.VersandArt = cbx_Versandart->currentData().toString();
    // The lambda limits the wait cursor to the saving itself; its scope has ended before an error
    // message can open.
    const TErgebnis<int> r = [&] {
        mv::vcl::WaitCursor warten;
        return m_post->_MailVersand_Speichern(d);
    }();
    // The dialog stays open with PDF and attachments in place, so saving can be tried again.
    if (!r.ok()) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("T_dataPostausgang._MailVersand_Speichern()"), r.Meldung(),
                                        r.Detail(), nullptr);
        m_abgebrochen = true;
        return;
    }
    // Has to be set before close(), because doClose deletes the files while it is false. From here
    // on they belong to the stored order, and a failure in filing is shown without undoing it.
    Gespeichert = true;
    // filed into the archive inbox once the order is stored
    _Ergebnis_Zeigen(_Dokument_In_DMS_Eingang_Ablegen(Ini_Datei, m_pdfPfad, indexText()),
                     QStringLiteral("_Dokument_In_DMS_Eingang_Ablegen"));
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFRechnung_EMailVersand::btn_AbbrechenClick()
{
    m_abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    close();
}

// Stopping the timer comes first, so that no pending rendering writes the PDF again after it has
// been removed here.
void TFRechnung_EMailVersand::doClose(mv::vcl::CloseAction& action)
{
    tmr_Pdf->stop();
    m_vorschau.schliessen();
    // Covers the cancel button, a failed save, and closing by the window frame without a click on
    // either button, since m_abgebrochen starts as true and Gespeichert as false.
    if (m_abgebrochen || !Gespeichert) {
        if (!m_pdfPfad.isEmpty() && QFileInfo::exists(m_pdfPfad))
            QFile::remove(m_pdfPfad);
        for (int i = 0; i < lst_Anlagen->count(); ++i)
            QFile::remove(lst_Anlagen->item(i)->text());
        // Checked after the files are gone; a folder that still holds something else is left
        // standing.
        if (!m_ordner.isEmpty() && _Verzeichnis_Ist_Leer(m_ordner))
            QDir().rmdir(m_ordner);
    }
    TFQuorForm_MV::doClose(action);
}
