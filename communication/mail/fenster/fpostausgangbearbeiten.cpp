/*
 * Lets the user change one unfinished dispatch order in a dialog. The constructor builds the form;
 * doShow reads the order into m_daten, fills the fields and switches the order to manual dispatch;
 * doClose makes the final write. The two buttons only set m_abgebrochen and the modal result and
 * then close, so the choice between storing and restoring falls in doClose. m_offen links the two
 * ends: it is set when the switch in doShow worked and cleared once doClose has dealt with the
 * order.
 */
#include "communication/mail/fenster/fpostausgangbearbeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

TFPostausgangBearbeiten::TFPostausgangBearbeiten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFPostausgangBearbeiten"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    m_post = _dataPostausgang();
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Versandauftrag bearbeiten"));
    ip_Kopf->SetCaption(QStringLiteral("Sie haben hier die Möglichkeit, bestimmte Daten des ausgewählten "
                                       "Versandauftrages zu ändern."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    pnl_Hinweis = new QLabel(QStringLiteral("Achtung\r\nGegebenenfalls ist die E-Mail bereits versendet.\r\nDer "
                                            "Versandauftrag ist erledigt und kann nicht mehr bearbeitet werden!"),
                             this);
    pnl_Hinweis->setObjectName(QStringLiteral("pnl_Hinweis"));
    // Hidden by default; doShow reveals it when the order turns out to be finished.
    pnl_Hinweis->hide();
    haupt->addWidget(pnl_Hinweis);
    // The fields share this one parent so that doShow can lock them all with a single
    // setEnabled(false).
    pnl_Daten = new QWidget(this);
    pnl_Daten->setObjectName(QStringLiteral("pnl_Daten"));
    auto* f = new QFormLayout(pnl_Daten);
    lbl_EMailNummer = new QLabel(pnl_Daten);
    lbl_EMailNummer->setObjectName(QStringLiteral("lbl_EMailNummer"));
    f->addRow(QStringLiteral("Versandauftrags-\r\nnummer"), lbl_EMailNummer);
    // Each call appends a row to the form layout, so the order of the calls below is the order of
    // the fields on screen.
    auto feld = [&](const char* name, const QString& titel) {
        auto* e = new QLineEdit(pnl_Daten);
        e->setObjectName(QLatin1String(name));
        f->addRow(titel, e);
        return e;
    };
    ed_Empfaenger = feld("ed_Empfaenger", QStringLiteral("Empfänger"));
    ed_Betreff = feld("ed_Betreff", QStringLiteral("Betreff"));
    ed_Kopie = feld("ed_Kopie", QStringLiteral("Kopie"));
    ed_Blindkopie = feld("ed_Blindkopie", QStringLiteral("Blindkopie"));
    mem_Nachricht = new QTextEdit(pnl_Daten);
    mem_Nachricht->setObjectName(QStringLiteral("mem_Nachricht"));
    // Pasted formatting is dropped on entry, because doClose stores the message with toPlainText
    // and would lose it anyway.
    mem_Nachricht->setAcceptRichText(false);
    f->addRow(QStringLiteral("Nachricht"), mem_Nachricht);
    chk_Lesebestaetigung = new QCheckBox(QStringLiteral("Lesebestätigung anfordern"), pnl_Daten);
    chk_Lesebestaetigung->setObjectName(QStringLiteral("chk_Lesebestaetigung"));
    f->addRow(QString(), chk_Lesebestaetigung);
    cbx_Versandart = new QComboBox(pnl_Daten);
    cbx_Versandart->setObjectName(QStringLiteral("cbx_Versandart"));
    // The item data "M" or "A" is what doClose stores as VersandArt. The positions count too:
    // doShow selects index 1 for "A" and index 0 otherwise, so a new or moved entry needs a change
    // there.
    cbx_Versandart->addItem(QStringLiteral("Manuell"), QStringLiteral("M"));
    cbx_Versandart->addItem(QStringLiteral("Automatisch (Dienst)"), QStringLiteral("A"));
    f->addRow(QStringLiteral("Freigabe Versandart"), cbx_Versandart);
    lbl_Versandart = new QLabel(pnl_Daten);
    lbl_Versandart->setObjectName(QStringLiteral("lbl_Versandart"));
    f->addRow(QString(), lbl_Versandart);
    haupt->addWidget(pnl_Daten, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    connect(cbx_Versandart, &QComboBox::currentIndexChanged, this, [this] {
        lbl_Versandart->setText(cbx_Versandart->currentData().toString() == QLatin1String("A")
                                    ? QStringLiteral("Die E-Mail wird über einen Dienst im Hintergrund automatisch versendet.")
                                    : QStringLiteral("Der E-Mail-Versand ist durch den Anwender manuell zu versenden."));
    });
    // The box stays clickable while locked so that a click can explain why. clicked reports user
    // clicks only, so neither the setChecked below nor the one in doShow leads back here. Example:
    // the order was loaded with "J" and the property is set; the click clears the box, this
    // handler ticks it again and shows the message.
    connect(chk_Lesebestaetigung, &QCheckBox::clicked, this, [this] {
        if (chk_Lesebestaetigung->property("gesperrt").toBool()) {
            chk_Lesebestaetigung->setChecked(m_daten.Lesebestaetigung == QLatin1String("J"));
            mv::vcl::messageDlg(QStringLiteral("Das Anfordern von Lesebestätigungen steht nicht (mehr) zur Verfügung.\r\n\r\n"
                                               "Bitte wenden Sie sich an die Fa. Quorvand Software GmbH, sollte\r\n"
                                               "dieses Feature (erneut) benötigt werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        }
    });
}

TFPostausgangBearbeiten::~TFPostausgangBearbeiten() = default;

void TFPostausgangBearbeiten::doShow()
{
    TFQuorForm_MV::doShow();
    lbl_EMailNummer->setText(EMailNummer);
    QString erledigt;
    // erledigt is filled by the call alongside the result and decides further down whether the
    // order may be edited.
    const TErgebnis<TMailVersandDaten> r = m_post->_MailVersand_Lesen(Nummer, erledigt);
    if (!r) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFPostausgangBearbeiten.FQuorForm_MVShow()"),
                                        QStringLiteral("Problem beim Ermitteln der Versandauftragsdaten."), r.Detail(),
                                        nullptr);
        // m_offen is still false here, so closing the dialog after a failed read writes nothing
        // over the order.
        return;
    }
    m_daten = *r;
    // The kind as it was before the switch to "M" at the end of this method; doClose needs it for
    // the way back after a cancel.
    m_versandArt = m_daten.VersandArt;
    ed_Empfaenger->setText(m_daten.EMailAdresse);
    ed_Betreff->setText(m_daten.Betreff);
    ed_Kopie->setText(m_daten.Kopie);
    ed_Blindkopie->setText(m_daten.Blindkopie);
    // Set as plain text so that markup in a message appears literally and is not interpreted.
    mem_Nachricht->setPlainText(m_daten.Nachricht);
    chk_Lesebestaetigung->setChecked(m_daten.Lesebestaetigung == QLatin1String("J"));
    cbx_Versandart->setCurrentIndex(m_daten.VersandArt == QLatin1String("A") ? 1 : 0);
    // Locked unless the global setting is "J" after trimming; without _dataGlobal it is locked as
    // well.
    chk_Lesebestaetigung->setProperty(
        "gesperrt", !(_dataGlobal && _dataGlobal->Versand_mit_Lesebestaetigung.trimmed() == QLatin1String("J")));
    if (erledigt == QLatin1String("J")) {
        pnl_Hinweis->show();
        pnl_Daten->setEnabled(false);
        btn_Uebernehmen->setEnabled(false);
        // Returns before the switch to "M", so a finished order keeps its kind and doClose leaves
        // it alone.
        return;
    }
    // manual while the dialog is open
    m_offen = m_post->_MailVersand_VersandArt_Setzen(Nummer, QStringLiteral("M"));
}

void TFPostausgangBearbeiten::btn_UebernehmenClick()
{
    // The flag must be set before close(), because doClose reads it. It starts as true, so closing
    // without this button counts as a cancel.
    m_abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFPostausgangBearbeiten::btn_AbbrechenClick()
{
    m_abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    close();
}

void TFPostausgangBearbeiten::doClose(mv::vcl::CloseAction& action)
{
    if (m_offen) {
        // Starts from the loaded record so that values without a field on the form are passed back
        // unchanged.
        TMailVersandDaten neu = m_daten;
        neu.EMailAdresse = ed_Empfaenger->text();
        neu.Betreff = ed_Betreff->text();
        neu.Kopie = ed_Kopie->text();
        neu.Blindkopie = ed_Blindkopie->text();
        neu.Nachricht = mem_Nachricht->toPlainText();
        neu.Lesebestaetigung = chk_Lesebestaetigung->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
        neu.VersandArt = cbx_Versandart->currentData().toString();
        // A cancel writes back the kind alone and drops the edited fields. Example: an order
        // loaded with "A" stands at "M" while open; cancelling writes "A" again, while accepting
        // stores whatever kind the combo box shows along with the other fields.
        if (m_abgebrochen)
            m_post->_MailVersand_VersandArt_Setzen(Nummer, m_versandArt);
        else
            _Ergebnis_Zeigen(m_post->_MailVersand_Aendern(Nummer, neu), QStringLiteral("TFPostausgangBearbeiten.FormClose()"));
        // Cleared so that another pass through doClose does not write a second time.
        m_offen = false;
    }
    TFQuorForm_MV::doClose(action);
}
