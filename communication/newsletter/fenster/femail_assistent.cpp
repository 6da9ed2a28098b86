/*
 * Runs the e-mail assistant, a stack of five pages from choosing a mail through text, attachments
 * and recipients to summary and test mail. m_mail is the mail being edited: it is loaded from
 * m_mails into the controls on the way to page 1, changed in the controls, and gathered back by
 * mailAusFeldern() before it is saved. Grids and pool box show m_mails, m_pools and m_kontakte
 * with matching indexes, so a list and its control must be refilled together. Storage goes through
 * modul(), templates are read through ta_Assistent, and the mass sending is left to a separate
 * program.
 */
#include "communication/newsletter/fenster/femail_assistent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "communication/newsletter/daten/vorlagen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/dateihilfen.h"
#include "core/services/rtfhilfen.h"
#include "core/services/shellstart.h"
#include "platform/db/database.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {

// Makes a button and puts it at the end of the layout, so the order of the calls is the order on
// screen. The text is decoded as UTF-8 for its umlauts, which a Latin-1 reading would garble.
QPushButton* knopf(QWidget* w, QLayout* l, const char* name, const char* text)
{
    QPushButton* b = mv::vcl::button(w, QLatin1String(name), QString::fromUtf8(text));
    l->addWidget(b);
    return b;
}

// File name of the sending program; _EMail_Client_Starten() looks for it in the program folder and
// names it in the warning when it is not there.
const QString kMailprogramm = QStringLiteral("moltrevo-rundmail");

} // namespace

TFEmail_Assistent::TFEmail_Assistent(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEmail_Assistent"));
    setCaption(QStringLiteral("E-Mail & Newsletter - Assistent"));
    // The file dialog starts in the program's folder until a first attachment is taken;
    // _Anhang_Hinzufuegen() then remembers that file's folder.
    m_startordner = QCoreApplication::applicationDirPath();
    ta_Assistent = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Assistent"));
    auto* haupt = new QVBoxLayout(this);
    // The pages get their index from the order of the addWidget() calls, 0 to 4. seiteGezeigt(),
    // doActivate() and btn_WeiterClick() test these numbers, so a page put in between shifts them
    // and needs changes there.
    pc_Seiten = new QStackedWidget(this);
    pc_Seiten->setObjectName(QStringLiteral("pc_Seiten"));
    haupt->addWidget(pc_Seiten, 1);

    // page 0: the mails
    auto* s0 = new QWidget(pc_Seiten);
    s0->setObjectName(QStringLiteral("ts_EMail"));
    s0->setWindowTitle(QStringLiteral("E-Mail neu / bearbeiten"));
    auto* l0 = new QVBoxLayout(s0);
    grd_EMails = new QTableWidget(0, 5, s0);
    grd_EMails->setObjectName(QStringLiteral("grd_EMails"));
    grd_EMails->setHorizontalHeaderLabels({QStringLiteral("Newsletter"), QStringLiteral("Betreff"),
                                           QStringLiteral("Nachricht"), QStringLiteral("Anhänge"),
                                           QStringLiteral("Ersteller")});
    grd_EMails->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_EMails->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_EMails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l0->addWidget(grd_EMails, 1);
    auto* k0 = new QHBoxLayout();
    btn_EMailNeu = knopf(s0, k0, "btn_EMailNeu", "E-Mail\r\nneu erstellen");
    btn_EMailBearbeiten = knopf(s0, k0, "btn_EMailBearbeiten", "E-Mail\r\nbearbeiten");
    btn_EMailLoeschen = knopf(s0, k0, "btn_EMailLoeschen", "E-Mail\r\nlöschen");
    k0->addStretch(1);
    btn_VersandAktivieren0 = knopf(s0, k0, "btn_VersandAktivieren0", "Versand aktivieren");
    l0->addLayout(k0);
    pc_Seiten->addWidget(s0);

    // page 1: subject, message, template texts
    auto* s1 = new QWidget(pc_Seiten);
    s1->setObjectName(QStringLiteral("ts_Verfassen"));
    s1->setWindowTitle(QStringLiteral("E-Mail einstellen / verfassen"));
    auto* l1 = new QGridLayout(s1);
    chk_Newsletter = new QCheckBox(QStringLiteral("E-Mail ist ein Newsletter"), s1);
    chk_Newsletter->setObjectName(QStringLiteral("chk_Newsletter"));
    ed_Betreff = new QLineEdit(s1);
    ed_Betreff->setObjectName(QStringLiteral("ed_Betreff"));
    // QLineEdit also cuts text set by code, so a stored subject of 120 characters would show, and
    // be saved again, with 100.
    ed_Betreff->setMaxLength(100);
    mem_Nachricht = new QTextEdit(s1);
    mem_Nachricht->setObjectName(QStringLiteral("mem_Nachricht"));
    // Pasted formatting is dropped, in line with toPlainText(), by which the message is stored.
    mem_Nachricht->setAcceptRichText(false);
    btn_TextLoeschen = mv::vcl::button(s1, QStringLiteral("btn_TextLoeschen"), QStringLiteral("Text löschen"));
    l1->addWidget(chk_Newsletter, 0, 0);
    l1->addWidget(new QLabel(QStringLiteral("Betreff"), s1), 1, 0);
    l1->addWidget(ed_Betreff, 2, 0);
    l1->addWidget(mem_Nachricht, 3, 0);
    l1->addWidget(btn_TextLoeschen, 4, 0);
    l1->addWidget(new QLabel(QStringLiteral("Textvorlagen"), s1), 1, 1);
    lb_Vorlagetexte = new QListWidget(s1);
    lb_Vorlagetexte->setObjectName(QStringLiteral("lb_Vorlagetexte"));
    l1->addWidget(lb_Vorlagetexte, 2, 1, 2, 1);
    auto* k1 = new QHBoxLayout();
    btn_VorlageUebernehmen = knopf(s1, k1, "btn_VorlageUebernehmen", "Übernehmen");
    QPushButton* vorlagenAktualisieren = knopf(s1, k1, "btn_VorlagenAktualisieren", "Aktualisieren");
    QPushButton* vorlageBearbeiten = knopf(s1, k1, "btn_VorlageBearbeiten", "Vorlage bearbeiten");
    l1->addLayout(k1, 4, 1);
    pc_Seiten->addWidget(s1);

    // page 2: attachments
    auto* s2 = new QWidget(pc_Seiten);
    s2->setObjectName(QStringLiteral("ts_Anlagen"));
    s2->setWindowTitle(QStringLiteral("Anlagen"));
    auto* l2 = new QGridLayout(s2);
    lb_Anhaenge = new QListWidget(s2);
    lb_Anhaenge->setObjectName(QStringLiteral("lb_Anhaenge"));
    l2->addWidget(lb_Anhaenge, 0, 0);
    auto* k2 = new QHBoxLayout();
    btn_AnhangHinzufuegen = knopf(s2, k2, "btn_AnhangHinzufuegen", "Hinzufügen");
    btn_AnhangEntfernen = knopf(s2, k2, "btn_AnhangEntfernen", "Entfernen");
    btn_AlleEntfernen = knopf(s2, k2, "btn_AlleEntfernen", "Alle entfernen");
    l2->addLayout(k2, 1, 0);
    lb_Vorlageordner = new QListWidget(s2);
    lb_Vorlageordner->setObjectName(QStringLiteral("lb_Vorlageordner"));
    l2->addWidget(lb_Vorlageordner, 0, 1);
    auto* k2b = new QHBoxLayout();
    btn_OrdnerHinzufuegen = knopf(s2, k2b, "btn_OrdnerHinzufuegen", "Hinzufügen");
    QPushButton* ordnerAktualisieren = knopf(s2, k2b, "btn_OrdnerAktualisieren", "Aktualisieren");
    QPushButton* ordnerBearbeiten = knopf(s2, k2b, "btn_OrdnerBearbeiten", "Ordner bearbeiten");
    l2->addLayout(k2b, 1, 1);
    pc_Seiten->addWidget(s2);

    // page 3: recipients
    auto* s3 = new QWidget(pc_Seiten);
    s3->setObjectName(QStringLiteral("ts_Empfaenger"));
    s3->setWindowTitle(QStringLiteral("Empfänger"));
    auto* l3 = new QVBoxLayout(s3);
    auto* k3 = new QHBoxLayout();
    k3->addWidget(new QLabel(QStringLiteral("Pool"), s3));
    cb_Pool = new QComboBox(s3);
    cb_Pool->setObjectName(QStringLiteral("cb_Pool"));
    k3->addWidget(cb_Pool, 1);
    btn_AusKundenkontakten = knopf(s3, k3, "btn_AusKundenkontakten", "... aus\r\nKunden-\r\nkontakte");
    btn_AusLieferantenkontakten = knopf(s3, k3, "btn_AusLieferantenkontakten", "... aus\r\nLieferanten-\r\nkontakte");
    QPushButton* poolsAktualisieren = knopf(s3, k3, "btn_PoolsAktualisieren", "Aktualisieren");
    btn_PoolLoeschen = knopf(s3, k3, "btn_PoolLoeschen", "Pool löschen");
    l3->addLayout(k3);
    lbl_PoolInfo = new QLabel(s3);
    lbl_PoolInfo->setObjectName(QStringLiteral("lbl_PoolInfo"));
    l3->addWidget(lbl_PoolInfo);
    lbl_Kontakte = new QLabel(s3);
    lbl_Kontakte->setObjectName(QStringLiteral("lbl_Kontakte"));
    l3->addWidget(lbl_Kontakte);
    grd_Kontakte = new QTableWidget(0, 4, s3);
    grd_Kontakte->setObjectName(QStringLiteral("grd_Kontakte"));
    grd_Kontakte->setHorizontalHeaderLabels({QStringLiteral("Anrede"), QStringLiteral("Ansprechpartner"),
                                             QStringLiteral("E-Mail-Adresse"), QStringLiteral("Suchname")});
    grd_Kontakte->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row without touching the others, so several contacts can be
    // marked without a modifier key.
    grd_Kontakte->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Kontakte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l3->addWidget(grd_Kontakte, 1);
    auto* k3b = new QHBoxLayout();
    btn_AllesAuswaehlen = knopf(s3, k3b, "btn_AllesAuswaehlen", "Alles auswählen");
    btn_AuswahlAufheben = knopf(s3, k3b, "btn_AuswahlAufheben", "Auswahl aufheben");
    k3b->addStretch(1);
    btn_KontakteUebernehmen = knopf(s3, k3b, "btn_KontakteUebernehmen", "Kontakte zu\r\nE-Mail zuordnen");
    l3->addLayout(k3b);
    pc_Seiten->addWidget(s3);

    // page 4: summary
    auto* s4 = new QWidget(pc_Seiten);
    s4->setObjectName(QStringLiteral("ts_Zusammenfassung"));
    s4->setWindowTitle(QStringLiteral("Zusammenfassung"));
    auto* l4 = new QGridLayout(s4);
    grd_Empfaenger = new QTableWidget(0, 4, s4);
    grd_Empfaenger->setObjectName(QStringLiteral("grd_Empfaenger"));
    grd_Empfaenger->setHorizontalHeaderLabels({QStringLiteral("Kontaktadresse"), QStringLiteral("Anrede"),
                                               QStringLiteral("Name"), QStringLiteral("Versanddatum")});
    grd_Empfaenger->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l4->addWidget(grd_Empfaenger, 0, 0, 4, 1);
    QPushButton* empfaengerAktualisieren = mv::vcl::button(s4, QStringLiteral("btn_EmpfaengerAktualisieren"),
                                                            QStringLiteral("Aktualisieren"));
    l4->addWidget(empfaengerAktualisieren, 4, 0);
    auto* f4 = new QFormLayout();
    lbl_Newsletter = new QLabel(s4);
    lbl_Newsletter->setObjectName(QStringLiteral("lbl_Newsletter"));
    lbl_Betreff = new QLabel(s4);
    lbl_Betreff->setObjectName(QStringLiteral("lbl_Betreff"));
    mem_NachrichtKopie = new QTextEdit(s4);
    mem_NachrichtKopie->setObjectName(QStringLiteral("mem_NachrichtKopie"));
    mem_NachrichtKopie->setReadOnly(true);
    mem_AnhaengeKopie = new QTextEdit(s4);
    mem_AnhaengeKopie->setObjectName(QStringLiteral("mem_AnhaengeKopie"));
    mem_AnhaengeKopie->setReadOnly(true);
    f4->addRow(QStringLiteral("Newsletter"), lbl_Newsletter);
    f4->addRow(QStringLiteral("Betreff"), lbl_Betreff);
    f4->addRow(QStringLiteral("Nachricht"), mem_NachrichtKopie);
    f4->addRow(QStringLiteral("Anhänge"), mem_AnhaengeKopie);
    l4->addLayout(f4, 0, 1);
    btn_VersandAktivieren = mv::vcl::button(s4, QStringLiteral("btn_VersandAktivieren"), QStringLiteral("Versand aktivieren"));
    l4->addWidget(btn_VersandAktivieren, 1, 1);
    auto* k4 = new QHBoxLayout();
    ed_TestAdresse = new QLineEdit(s4);
    ed_TestAdresse->setObjectName(QStringLiteral("ed_TestAdresse"));
    k4->addWidget(ed_TestAdresse, 1);
    btn_TestSenden = knopf(s4, k4, "btn_TestSenden", "Senden");
    l4->addLayout(k4, 2, 1);
    pc_Seiten->addWidget(s4);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Zurueck = knopf(this, fuss, "btn_Zurueck", "< Zurück");
    btn_Weiter = knopf(this, fuss, "btn_Weiter", "Weiter >");
    haupt->addLayout(fuss);

    // Back can turn the page directly, but Next goes through btn_WeiterClick(), since leaving page
    // 0 must first load the chosen mail into the controls.
    connect(btn_Zurueck, &QPushButton::clicked, this, [this] { _Seite_Wechseln(false); });
    connect(btn_Weiter, &QPushButton::clicked, this, [this] { btn_WeiterClick(); });
    connect(btn_EMailNeu, &QPushButton::clicked, this, [this] { btn_EMailNeuClick(); });
    connect(btn_EMailBearbeiten, &QPushButton::clicked, this, [this] { btn_EMailBearbeitenClick(); });
    connect(btn_EMailLoeschen, &QPushButton::clicked, this, [this] { btn_EMailLoeschenClick(); });
    // Starts the client for the mail marked in the grid, which need not be the one in m_mail; the
    // button on the summary page uses m_mail instead.
    connect(btn_VersandAktivieren0, &QPushButton::clicked, this, [this] {
        const int z = grd_EMails->currentRow();
        if (z >= 0 && z < m_mails.size())
            _EMail_Client_Starten(m_mails[z].Nummer);
    });
    connect(btn_TextLoeschen, &QPushButton::clicked, this, [this] { mem_Nachricht->clear(); });
    connect(btn_VorlageUebernehmen, &QPushButton::clicked, this, [this] { btn_VorlageUebernehmenClick(); });
    connect(vorlagenAktualisieren, &QPushButton::clicked, this, [this] { _Vorlagetexte_Ermitteln(); });
    // The other window is opened by name, so its class need not be known here. What is changed
    // there is picked up by doActivate() when this window becomes active again on the same page.
    connect(vorlageBearbeiten, &QPushButton::clicked, this,
            [] { _Formular_Oeffnen(QStringLiteral("TFEMailKonfigVorlagetexte")); });
    connect(btn_AnhangHinzufuegen, &QPushButton::clicked, this, [this] {
        QString datei;
        if (_Datei_Dialog(this, QString(), QStringLiteral("Alle Dokumente|*.*"), m_startordner,
                          QStringLiteral("Datei in Anlage übernehmen"), datei, true, false, true, true))
            _Anhang_Hinzufuegen(datei);
    });
    connect(btn_AnhangEntfernen, &QPushButton::clicked, this, [this] { btn_AnhangEntfernenClick(); });
    connect(btn_AlleEntfernen, &QPushButton::clicked, this, [this] { btn_AlleEntfernenClick(); });
    connect(btn_OrdnerHinzufuegen, &QPushButton::clicked, this, [this] { btn_OrdnerHinzufuegenClick(); });
    connect(ordnerAktualisieren, &QPushButton::clicked, this, [this] { _Vorlageordner_Ermitteln(); });
    connect(ordnerBearbeiten, &QPushButton::clicked, this,
            [] { _Formular_Oeffnen(QStringLiteral("TFEMailKonfigVorlageordner")); });
    // Runs when the chosen pool changes, by hand or by code, except while _Pools_Lesen() blocks
    // the signals. The index points into m_pools, which was filled in the same order; -1 means
    // that no pool is chosen.
    connect(cb_Pool, &QComboBox::currentIndexChanged, this, [this](int i) {
        grd_Kontakte->clearSelection();
        btn_PoolLoeschen->setEnabled(i >= 0);
        if (i < 0 || i >= m_pools.size()) {
            lbl_PoolInfo->clear();
            return;
        }
        const TEMailPoolDaten& p = m_pools[i];
        // One arg() call with five texts replaces the places in a single pass, so a "%4" typed
        // into a description is left as it is. Chained calls would replace it.
        lbl_PoolInfo->setText(QStringLiteral("Art: %1   Beschreibung: %2   Zweck: %3   Anlagedatum: %4   Mitarbeiter: %5")
                                  .arg(p.Art, p.Beschreibung, p.Zweck,
                                       p.Anlagedatum.toString(QStringLiteral("dd.MM.yyyy hh:mm")), p.Benutzer));
        _Get_EMailAdressen(p.Nummer);
    });
    connect(btn_AusKundenkontakten, &QPushButton::clicked, this,
            [] { _Formular_Oeffnen(QStringLiteral("TFEMailKontakteKunden")); });
    connect(btn_AusLieferantenkontakten, &QPushButton::clicked, this,
            [] { _Formular_Oeffnen(QStringLiteral("TFEMailKontakteLieferanten")); });
    connect(poolsAktualisieren, &QPushButton::clicked, this, [this] { _Pools_Lesen(); });
    connect(btn_PoolLoeschen, &QPushButton::clicked, this, [this] { btn_PoolLoeschenClick(); });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { grd_Kontakte->selectAll(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { grd_Kontakte->clearSelection(); });
    connect(btn_KontakteUebernehmen, &QPushButton::clicked, this, [this] { btn_KontakteUebernehmenClick(); });
    connect(empfaengerAktualisieren, &QPushButton::clicked, this, [this] { _Empfaenger_Lesen(); });
    connect(btn_VersandAktivieren, &QPushButton::clicked, this, [this] { _EMail_Client_Starten(m_mail.Nummer); });
    connect(btn_TestSenden, &QPushButton::clicked, this, [this] { btn_TestSendenClick(); });
}

// Prefers the program-wide module and asks for it on each call. Only when there is none is an own
// one made, on first need, and kept so that later calls share it.
T_dataEMail* TFEmail_Assistent::modul()
{
    if (T_dataEMail* m = _dataEMail())
        return m;
    if (!m_eigenesModul)
        m_eigenesModul = std::make_unique<T_dataEMail>();
    return m_eigenesModul.get();
}

int TFEmail_Assistent::Seite() const
{
    return pc_Seiten->currentIndex();
}

// Fills the lists, then starts on page 0. seiteGezeigt(0) must be called by hand, as no handler is
// connected to the stack's index that would set the buttons.
void TFEmail_Assistent::doShow()
{
    TFQuorForm_MV::doShow();
    _Vorlagetexte_Ermitteln();
    _Vorlageordner_Ermitteln();
    _Pools_Lesen();
    _EMails_Lesen();
    pc_Seiten->setCurrentIndex(0);
    seiteGezeigt(0);
}

// On coming back from a template or contact window, the page on view reads its list again so that
// new entries appear. On page 3 this also drops the chosen pool and the marked contacts, as
// _Pools_Lesen() starts without a choice. Pages 0 and 4 are left as they are.
void TFEmail_Assistent::doActivate()
{
    TFQuorForm_MV::doActivate();
    switch (Seite()) {
    case 1:
        _Vorlagetexte_Ermitteln();
        break;
    case 2:
        _Vorlageordner_Ermitteln();
        break;
    case 3:
        _Pools_Lesen();
        break;
    default:
        break;
    }
}

// Closing saves the edited mail without asking. A number above 0 means that one was loaded;
// without it the controls belong to no record. A failed save is shown, yet the closing goes on.
void TFEmail_Assistent::doClose(mv::vcl::CloseAction& action)
{
    if (m_mail.Nummer > 0) {
        mailAusFeldern();
        _Ergebnis_Zeigen(modul()->_EMail_Speichern(m_mail), QStringLiteral("TFEmail_Assistent.FormClose"));
    }
    TFQuorForm_MV::doClose(action);
}

// Steps outside the stack are ignored: with five pages, forward from 4 gives 5, which equals
// count(), and back from 0 gives -1.
void TFEmail_Assistent::_Seite_Wechseln(bool Vor)
{
    const int neu = Seite() + (Vor ? 1 : -1);
    if (neu < 0 || neu >= pc_Seiten->count())
        return;
    pc_Seiten->setCurrentIndex(neu);
    seiteGezeigt(neu);
}

// Brings the buttons and the summary in line with the page just shown; code that sets the page
// index has to call it afterwards.
void TFEmail_Assistent::seiteGezeigt(int Seite)
{
    btn_Zurueck->setEnabled(Seite > 0);
    btn_Weiter->setEnabled(Seite < pc_Seiten->count() - 1);
    if (Seite == 3)
        btn_PoolLoeschen->setEnabled(cb_Pool->currentIndex() >= 0);
    if (Seite == 4) {
        lbl_Newsletter->setText(chk_Newsletter->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        // Saving comes before the copies below, because it fills m_mail.Anhaenge from the
        // attachment list; read earlier, the summary would show the old attachments.
        _Daten_Sichern();
        lbl_Betreff->setText(ed_Betreff->text());
        mem_NachrichtKopie->setPlainText(mem_Nachricht->toPlainText());
        mem_AnhaengeKopie->setPlainText(m_mail.Anhaenge.join(QLatin1Char('\n')));
        _Empfaenger_Lesen();
    }
}

// Past page 0 this is a plain step. On page 0 a mail must be loaded first: with an empty list a
// new one is made, otherwise the marked one is opened, and the page is turned by those routines
// once a mail is loaded.
void TFEmail_Assistent::btn_WeiterClick()
{
    if (Seite() != 0) {
        _Seite_Wechseln(true);
        return;
    }
    if (m_mails.isEmpty())
        btn_EMailNeuClick();
    else
        btn_EMailBearbeitenClick();
}

// --- page 0 ---------------------------------------------------------------------------------------

void TFEmail_Assistent::_EMails_Lesen()
{
    // The grid and m_mails are replaced together, so a grid row stays the index of its mail. After
    // a failed read both are empty, and the error is shown last, when the window is consistent
    // again.
    const TErgebnis<QList<TEMail>> r = modul()->_EMails_Lesen();
    grd_EMails->setRowCount(0);
    m_mails = r ? *r : QList<TEMail>();
    for (const TEMail& m : m_mails) {
        const int z = grd_EMails->rowCount();
        grd_EMails->insertRow(z);
        const QStringList texte = {m.Newsletter ? QStringLiteral("J") : QStringLiteral("N"), m.Betreff, m.Nachricht,
                                   m.Anhaenge.join(QStringLiteral("; ")), m.Benutzer};
        for (int s = 0; s < texte.size(); ++s)
            grd_EMails->setItem(z, s, new QTableWidgetItem(texte[s]));
    }
    // selectRow() also sets the current row, on which edit, delete and send rely; without it they
    // would find row -1 and do nothing.
    if (!m_mails.isEmpty())
        grd_EMails->selectRow(0);
    btn_EMailBearbeiten->setEnabled(!m_mails.isEmpty());
    btn_EMailLoeschen->setEnabled(!m_mails.isEmpty());
    _Ergebnis_Zeigen(r, QStringLiteral("TFEmail_Assistent._EMails_Lesen()"));
}

// The module makes the mail and gives its number. The list is then read again and searched by that
// number, because the row depends on the order in which the module delivers, and the row found is
// opened as if by the edit button.
void TFEmail_Assistent::btn_EMailNeuClick()
{
    const TErgebnis<int> r = modul()->_EMail_Neu();
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFEmail_Assistent.btn_EMailNeuClick()")))
        return;
    _EMails_Lesen();
    for (int z = 0; z < m_mails.size(); ++z)
        if (m_mails[z].Nummer == *r)
            grd_EMails->selectRow(z);
    btn_EMailBearbeitenClick();
}

// Copies the marked mail into m_mail and from there into the controls, then turns to page 1. The
// attachment list has to be emptied beforehand, as addItems() appends and would mix in those of
// the mail edited before.
void TFEmail_Assistent::btn_EMailBearbeitenClick()
{
    lb_Anhaenge->clear();
    grd_Kontakte->clearSelection();
    const int z = grd_EMails->currentRow();
    if (m_mails.isEmpty() || z < 0 || z >= m_mails.size())
        return;
    m_mail = m_mails[z];
    chk_Newsletter->setChecked(m_mail.Newsletter);
    ed_Betreff->setText(m_mail.Betreff);
    mem_Nachricht->setPlainText(m_mail.Nachricht);
    lb_Anhaenge->addItems(m_mail.Anhaenge);
    anhangKnoepfe();
    _Seite_Wechseln(true);
}

void TFEmail_Assistent::btn_EMailLoeschenClick()
{
    const int z = grd_EMails->currentRow();
    if (z < 0 || z >= m_mails.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese E-Mail wirklich löschen?\r\nAlle dieser E-Mail bereits "
                                           "zugeordneten\r\nKontakte werden hierbei ebenfalls gelöscht."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const int nr = m_mails[z].Nummer;
    const TErgebnis<> r = modul()->_EMail_Loeschen(nr);
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFEMailAssistent._Delete_VersandKontakte()"));
        mv::vcl::messageDlg(QStringLiteral("Die E-Mail konnte nicht gelöscht werden."), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        return;
    }
    // If the deleted mail was the one being edited, m_mail goes back to its empty state. Otherwise
    // closing the window or _Daten_Sichern() would try to save a mail that no longer exists.
    if (m_mail.Nummer == nr)
        m_mail = TEMail();
    _EMails_Lesen();
}

// --- page 1 ---------------------------------------------------------------------------------------

void TFEmail_Assistent::_Vorlagetexte_Ermitteln()
{
    const TErgebnis<QList<TVorlage>> r = _Vorlagen_Lesen(ta_Assistent, TVorlagenArt::Texte);
    lb_Vorlagetexte->clear();
    if (r)
        for (const TVorlage& v : *r) {
            // The list shows the template as plain text, while the stored RTF stays with the entry
            // under UserRole. Constructing the item with the list as its parent already inserts
            // it.
            auto* i = new QListWidgetItem(_RTF_Klartext(v.Wert), lb_Vorlagetexte);
            i->setData(Qt::UserRole, v.Wert);
        }
    btn_VorlageUebernehmen->setEnabled(lb_Vorlagetexte->count() > 0);
    _Ergebnis_Zeigen(r, QStringLiteral("TFEMailAssistent._Vorlagetexte_Ermitteln()"));
}

// Adds the template at the end of the message, whatever the cursor position. A message already
// there is set off by one empty line: "Hallo" and "Text" become three lines, the middle one empty.
// An empty message gets no leading line breaks.
void TFEmail_Assistent::btn_VorlageUebernehmenClick()
{
    const QListWidgetItem* i = lb_Vorlagetexte->currentItem();
    if (!i || i->data(Qt::UserRole).toString().trimmed().isEmpty())
        return;
    const QString text = _RTF_Klartext(i->data(Qt::UserRole).toString());
    QString nachricht = mem_Nachricht->toPlainText();
    if (!nachricht.isEmpty())
        nachricht += QStringLiteral("\n\n");
    mem_Nachricht->setPlainText(nachricht + text);
}

// --- page 2 ---------------------------------------------------------------------------------------

void TFEmail_Assistent::anhangKnoepfe()
{
    // Both buttons need at least one entry to act on, so code that changes lb_Anhaenge has to call
    // this afterwards.
    btn_AnhangEntfernen->setEnabled(lb_Anhaenge->count() > 0);
    btn_AlleEntfernen->setEnabled(lb_Anhaenge->count() > 0);
}

// Takes the path as given: existence is not checked here, and a file chosen twice is listed twice.
// Only the absolute path goes into the list, the content is not read.
void TFEmail_Assistent::_Anhang_Hinzufuegen(const QString& Datei)
{
    if (Datei.trimmed().isEmpty())
        return;
    m_startordner = QFileInfo(Datei).absolutePath();
    lb_Anhaenge->addItem(QFileInfo(Datei).absoluteFilePath());
    anhangKnoepfe();
}

void TFEmail_Assistent::btn_AnhangEntfernenClick()
{
    const int z = lb_Anhaenge->currentRow();
    if (z < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte einen Eintrag selektieren!"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // takeItem() hands the entry over to the caller, so it has to be deleted here.
    delete lb_Anhaenge->takeItem(z);
    // Keeps an entry marked for repeated removing: taking row 2 of three entries leaves two, and
    // the smaller of 2 and 1 marks row 1. An emptied list gets -1, for no row.
    lb_Anhaenge->setCurrentRow(lb_Anhaenge->count() == 0 ? -1 : qMin(z, lb_Anhaenge->count() - 1));
    anhangKnoepfe();
}

void TFEmail_Assistent::btn_AlleEntfernenClick()
{
    lb_Anhaenge->clear();
    anhangKnoepfe();
}

void TFEmail_Assistent::_Vorlageordner_Ermitteln()
{
    const TErgebnis<QList<TVorlage>> r = _Vorlagen_Lesen(ta_Assistent, TVorlagenArt::Ordner);
    lb_Vorlageordner->clear();
    if (r)
        for (const TVorlage& v : *r)
            lb_Vorlageordner->addItem(v.Wert);
    if (lb_Vorlageordner->count() > 0)
        lb_Vorlageordner->setCurrentRow(0);
    btn_OrdnerHinzufuegen->setEnabled(lb_Vorlageordner->count() > 0);
    _Ergebnis_Zeigen(r, QStringLiteral("TFEMailAssistent._Vorlageordner_Ermitteln()"));
}

// Adds the files lying directly in the marked folder, sorted by name, without going into
// subfolders. A folder that does not exist yields an empty list, so nothing is added.
void TFEmail_Assistent::btn_OrdnerHinzufuegenClick()
{
    const QListWidgetItem* i = lb_Vorlageordner->currentItem();
    if (!i)
        return;
    const QDir ordner(i->text());
    for (const QFileInfo& f : ordner.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        lb_Anhaenge->addItem(f.absoluteFilePath());
    anhangKnoepfe();
}

// --- page 3 ---------------------------------------------------------------------------------------

void TFEmail_Assistent::_Pools_Lesen()
{
    const TErgebnis<QList<TEMailPoolDaten>> r = modul()->_Pools_Lesen();
    // Without the blocker, clear() and the first addItem() would change the current index and
    // start the pool handler, which would load the contacts of a pool nobody chose. What the
    // handler would reset is done by hand below.
    const QSignalBlocker sperre(cb_Pool);
    cb_Pool->clear();
    m_pools = r ? *r : QList<TEMailPoolDaten>();
    for (const TEMailPoolDaten& p : m_pools)
        cb_Pool->addItem(p.Name, p.Nummer);
    // An empty box takes its first added entry as the current one, so that choice is withdrawn
    // here and the user has to pick a pool.
    cb_Pool->setCurrentIndex(-1);
    lbl_PoolInfo->clear();
    btn_PoolLoeschen->setEnabled(false);
    _Get_EMailAdressen(0);
    _Ergebnis_Zeigen(r, QStringLiteral("TFEmail_Assistent._Pools_Lesen()"));
}

// Number 0 stands for no pool and leaves the heading blank. Grid and m_kontakte are replaced
// together and in the same order, since btn_KontakteUebernehmenClick() uses the grid row as index
// into m_kontakte.
void TFEmail_Assistent::_Get_EMailAdressen(int Pool)
{
    lbl_Kontakte->clear();
    grd_Kontakte->setRowCount(0);
    const TErgebnis<QList<TEMailAdresse>> r = modul()->_Pool_Kontakte(Pool);
    m_kontakte = r ? *r : QList<TEMailAdresse>();
    for (const TEMailAdresse& k : m_kontakte) {
        const int z = grd_Kontakte->rowCount();
        grd_Kontakte->insertRow(z);
        const QStringList texte = {k.Anrede, k.Name, k.Adresse, k.Suchname};
        for (int s = 0; s < texte.size(); ++s)
            grd_Kontakte->setItem(z, s, new QTableWidgetItem(texte[s]));
    }
    if (Pool > 0)
        lbl_Kontakte->setText(QStringLiteral("Im Pool \"") + cb_Pool->currentText() + QStringLiteral("\" enthaltene Kontakte"));
    const bool zeilen = !m_kontakte.isEmpty();
    btn_AllesAuswaehlen->setEnabled(zeilen);
    btn_AuswahlAufheben->setEnabled(zeilen);
    btn_KontakteUebernehmen->setEnabled(zeilen);
    _Ergebnis_Zeigen(r, QStringLiteral("TFEMailAssistent._Get_EMailAdressen()"));
}

void TFEmail_Assistent::btn_KontakteUebernehmenClick()
{
    if (m_mail.Nummer <= 0 || m_kontakte.isEmpty())
        return;
    QList<TEMailAdresse> gewaehlt;
    for (int z = 0; z < grd_Kontakte->rowCount(); ++z)
        if (grd_Kontakte->selectionModel()->isRowSelected(z, QModelIndex()))
            gewaehlt << m_kontakte[z];
    // without a marked contact the whole pool
    if (gewaehlt.isEmpty())
        gewaehlt = m_kontakte;
    _Ergebnis_Zeigen(modul()->_Kontakte_Zuordnen(m_mail.Nummer, gewaehlt),
                     QStringLiteral("TFEmail_Assistent.btn_KontakteUebernehmenClick()"));
}

void TFEmail_Assistent::btn_PoolLoeschenClick()
{
    const int i = cb_Pool->currentIndex();
    if (i < 0 || i >= m_pools.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie den Pool ") + m_pools[i].Name + QStringLiteral(" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(modul()->_Pool_Loeschen(m_pools[i].Nummer), QStringLiteral("TFEmail_Assistent.btn_PoolLoeschenClick()"));
    // The list is read again whether or not the deleting worked, so the box shows what is stored.
    _Pools_Lesen();
}

// --- page 4 ---------------------------------------------------------------------------------------

void TFEmail_Assistent::_Empfaenger_Lesen()
{
    // The grid is emptied before the number is checked, so without a loaded mail no recipients of
    // an earlier one remain on view.
    grd_Empfaenger->setRowCount(0);
    if (m_mail.Nummer <= 0)
        return;
    const TErgebnis<QList<TEMailEmpfaenger>> r = modul()->_Empfaenger_Lesen(m_mail.Nummer);
    if (r)
        for (const TEMailEmpfaenger& e : *r) {
            const int z = grd_Empfaenger->rowCount();
            grd_Empfaenger->insertRow(z);
            // A recipient not yet served has no valid date, and toString() of that is an empty
            // text, so the cell stays blank.
            const QStringList texte = {e.Adresse, e.Anrede, e.Name,
                                       e.Versanddatum.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))};
            for (int s = 0; s < texte.size(); ++s)
                grd_Empfaenger->setItem(z, s, new QTableWidgetItem(texte[s]));
        }
    _Ergebnis_Zeigen(r, QStringLiteral("TFEmail_Assistent._Empfaenger_Lesen()"));
}

// Takes over only what the pages can change; the number and the other fields of m_mail keep the
// values loaded with it, so a save hits the same record.
void TFEmail_Assistent::mailAusFeldern()
{
    m_mail.Newsletter = chk_Newsletter->isChecked();
    m_mail.Betreff = ed_Betreff->text();
    m_mail.Nachricht = mem_Nachricht->toPlainText();
    m_mail.Anhaenge.clear();
    for (int i = 0; i < lb_Anhaenge->count(); ++i)
        m_mail.Anhaenge << lb_Anhaenge->item(i)->text();
}

// Does nothing while no mail is loaded. A failed save is shown but not reported to the caller, so
// what follows goes on.
void TFEmail_Assistent::_Daten_Sichern()
{
    if (m_mail.Nummer <= 0)
        return;
    mailAusFeldern();
    _Ergebnis_Zeigen(modul()->_EMail_Speichern(m_mail), QStringLiteral("TFEmail_Assistent._Daten_Sichern()"));
}

void TFEmail_Assistent::btn_TestSendenClick()
{
    // Saving first also refreshes m_mail.Anhaenge, which is passed to Do_EMail below; subject and
    // message are taken straight from the controls.
    _Daten_Sichern();
    const QString adresse = ed_TestAdresse->text().trimmed();
    if (!adresse.contains(QLatin1Char('@'))) {
        mv::vcl::messageDlg(QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte überprüfen Sie Ihre "
                                           "Eingabe."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (!_dataGlobal)
        return;
    // an unreadable mail program is shown; the mail goes the default way
    const TErgebnis<QString> programm = _dataGlobal->_Get_UserEMailPgm();
    _Ergebnis_Zeigen(programm, QStringLiteral("T_dataGlobal._Get_UserEMailPgm()"));
    // _Mit_Rueckfrage gets the sending as a function of ohneFehlende, so it can be run with either
    // value; the flag is passed through to Do_EMail.
    const TErgebnis<> gesendet = _Mit_Rueckfrage(
        [&](bool ohneFehlende) {
            return _dataGlobal->Do_EMail(programm.wertOder(QString()), ed_Betreff->text().trimmed(),
                                         mem_Nachricht->toPlainText().trimmed(), adresse, m_mail.Anhaenge, ohneFehlende);
        },
        QStringLiteral("TFEMailAssistent.Do_EMail()"));
    if (_Ergebnis_Zeigen(gesendet, QStringLiteral("TFEMailAssistent.Do_EMail()")))
        mv::vcl::messageDlg(QStringLiteral("Die E-Mail konnte erfolgreich an die angegebene Adresse gesendet werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    else
        mv::vcl::messageDlg(QStringLiteral("Der E-Mail-Versand ist fehlgeschlagen."), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
}

void TFEmail_Assistent::_EMail_Client_Starten(int Nummer)
{
    if (Nummer < 0)
        return;
    // The client receives just the number of the mail, so typed changes must be stored before it
    // starts. This saves the mail being edited, which may be another than Nummer when called from
    // page 0.
    _Daten_Sichern();
    const QString ordner = Programm_Verzeichnis.isEmpty() ? QCoreApplication::applicationDirPath() : Programm_Verzeichnis;
    const QString programm = QDir(ordner).filePath(kMailprogramm);
    if (!QFileInfo::exists(programm)) {
        mv::vcl::messageDlg(QStringLiteral("Der für den E-Mail-Versand erforderliche Client \"") + kMailprogramm
                                + QStringLiteral("\" ist nicht verfügbar."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // the database login reaches the program through its environment only
    const mv::db::Database* db = _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
    QList<QPair<QByteArray, QString>> umgebung = {{QByteArrayLiteral("MV_INI"), Ini_Datei}};
    // Without the global module or its database only the INI path is handed over, and the client
    // starts without login values.
    if (db)
        umgebung << qMakePair(QByteArrayLiteral("MV_DATENBANK"), db->databaseName())
                 << qMakePair(QByteArrayLiteral("MV_BENUTZER"), db->param(QStringLiteral("user_name")))
                 << qMakePair(QByteArrayLiteral("MV_PASSWORT"), db->param(QStringLiteral("password")))
                 << qMakePair(QByteArrayLiteral("MV_ROLLE"), db->param(QStringLiteral("sql_role_name")));
    const int code = _Programm_Starten_Mit_Umgebung(programm, {QString::number(Nummer), QStringLiteral("Moltrevo")},
                                                    umgebung);
    // Results above 32 count as started, the convention of the Windows ShellExecute call. Of the
    // others, 2 and 3 have a text of their own, and 5 would end in "Fehlercode: 5".
    if (code > 32)
        return;
    const QString text = code == 2   ? QStringLiteral("Die Dateiangabe ist ungültig")
                         : code == 3 ? QStringLiteral("Die Pfadangabe ist ungültig")
                                     : QStringLiteral("Der E-Mail-Client kann nicht ausgeführt werden. Fehlercode: ")
                                           + QString::number(code);
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}
