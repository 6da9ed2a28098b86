#include "shopfloor/terminal/fkostzeitdatenassistzeittarv.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/variants/datazeittarv.h"

using fensterbau::benannt;

TFKostZeitDatenAssistZeitTarv::TFKostZeitDatenAssistZeitTarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostZeitDatenAssistZeitTarv"));
    setClassName(QStringLiteral("TFKostZeitDatenAssistZeitTarv"));
    setCaption(QStringLiteral("Assistent: Zeiterfassung"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(benannt(new QLabel(QStringLiteral("Zeiterfassung"), this), "lZeiterfassung"));
    auto* f = new QFormLayout;
    edRuestzeit = benannt(new QLineEdit(this), "edRuestzeit");
    edFertigZeit = benannt(new QLineEdit(this), "edFertigZeit");
    edSollKst = benannt(new QLineEdit(this), "edSollKst");
    lpKostenSt = benannt(new QComboBox(this), "lpKostenSt");
    lpKostenSt->setEditable(true);
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    f->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    f->addRow(QStringLiteral("Fertig.-zeit:"), edFertigZeit);
    f->addRow(new QLabel(QStringLiteral("Zeiten in Minuten"), this));
    f->addRow(QStringLiteral("Soll-Kst.:"), edSollKst);
    f->addRow(QStringLiteral("Ist.-Kst.:"), lpKostenSt);
    f->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(f);
    auto* knoepfe = new QHBoxLayout;
    btnWeiter = fensterbau::knopf(this, QStringLiteral("btnWeiter"), QStringLiteral("weiter F4"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbr. esc"));
    knoepfe->addWidget(btnWeiter);
    knoepfe->addWidget(btnAbbrechen);
    v->addLayout(knoepfe);
    connect(btnWeiter, &QPushButton::clicked, this, &TFKostZeitDatenAssistZeitTarv::btnWeiterClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        if (Erfassung)
            Erfassung->Zeiten_Fertig = false;
        close();
    });
    for (QLineEdit* e : {edRuestzeit, edFertigZeit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { zeitPruefen(e); });
    connect(edSollKst, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        edSollKst->text().trimmed().toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("ungültige Eingabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
            edSollKst->setFocus();
        }
    });
    connect(lpKostenSt->lineEdit(), &QLineEdit::editingFinished, this,
            &TFKostZeitDatenAssistZeitTarv::_Ist_Kostenstelle_Pruefen);
}

void TFKostZeitDatenAssistZeitTarv::doShow()
{
    TFQuorForm_MV::doShow();
    if (Erfassung) {
        edSollKst->setText(Erfassung->edSollKst->text());
        angebotLaden();
        lpKostenSt->setEditText(Erfassung->edSollKst->text());
    }
    edRuestzeit->setFocus();
}

void TFKostZeitDatenAssistZeitTarv::angebotLaden()
{
    if (m_geladen || !Daten)
        return;
    m_geladen = true;
    const TErgebnis<QList<std::pair<int, QString>>> k =
        Daten->Kostenstellen_Angebot(edSollKst->text().trimmed().toInt());
    if (!k) {
        mv::vcl::messageDlg(k.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    for (const auto& [nr, bez] : *k) {
        m_angebot << nr;
        lpKostenSt->addItem(QString::number(nr) + QStringLiteral("  ") + bez, nr);
    }
}

int TFKostZeitDatenAssistZeitTarv::istKostenstelle() const
{
    bool ok = false;
    const int nr = lpKostenSt->currentText().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt(&ok);
    return ok ? nr : 0;
}

bool TFKostZeitDatenAssistZeitTarv::zeitPruefen(QLineEdit* feld)
{
    const QString t = feld->text().trimmed();
    double wert = 0;
    if (t.isEmpty() || mv::text::tryStrToFloat(t, wert))
        return true;
    mv::vcl::messageDlg(QStringLiteral("falsche Zeitangabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    feld->setFocus();
    return false;
}

bool TFKostZeitDatenAssistZeitTarv::_Ist_Kostenstelle_Pruefen()
{
    const int ist = istKostenstelle();
    if (lpKostenSt->currentText().trimmed().isEmpty() || ist == 20)
        return true;
    angebotLaden();
    // the offer holds the planned work centre's group and rework
    if (ist > 0 && m_angebot.contains(ist))
        return true;
    mv::vcl::messageDlg(QStringLiteral("Die ausgewählte Kostenstelle gehört nicht zu der Kostenstellengruppe\r\nder "
                                       "Sollkostenstelle!"),
                        mv::vcl::MsgType::Error, mv::vcl::mbOK);
    lpKostenSt->setEditText(QString());
    lpKostenSt->setFocus();
    return false;
}

void TFKostZeitDatenAssistZeitTarv::btnWeiterClick()
{
    if (!zeitPruefen(edRuestzeit) || !zeitPruefen(edFertigZeit))
        return;
    if (lpKostenSt->currentText().trimmed().isEmpty() || istKostenstelle() <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte gültige Ist-Kostenstelle eingeben!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return;
    }
    if (!_Ist_Kostenstelle_Pruefen())
        return;
    if (Erfassung) {
        Erfassung->edRuestzeit->setText(edRuestzeit->text());
        Erfassung->edFertigZeit->setText(edFertigZeit->text());
        Erfassung->edSollKst->setText(edSollKst->text());
        Erfassung->lpKostenSt->setEditText(lpKostenSt->currentText());
        Erfassung->edBemerkung->setText(edBemerkung->text());
        Erfassung->Zeiten_Fertig = true;
    }
    close();
}

void TFKostZeitDatenAssistZeitTarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F4 && btnWeiter->isEnabled()) {
        btnWeiter->click();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_Escape && btnAbbrechen->isEnabled()) {
        btnAbbrechen->click();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
