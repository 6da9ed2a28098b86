// The dialog of one exchange folder.
#include "interfaces/edi/fenster/fedivdaodettedir.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/edieingaben.h"

using edieingaben::auswahlFuellen;
using edieingaben::auswahlSetzen;
using edieingaben::feld;
using fensterbau::benannt;

namespace {

// a field with its note behind it
QWidget* mitHinweis(QWidget* eltern, QWidget* w, const QString& hinweis)
{
    auto* zeile = new QWidget(eltern);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    h->addWidget(new QLabel(hinweis, zeile));
    return zeile;
}

} // namespace

TFEDI_VDA_Odette_Dir::TFEDI_VDA_Odette_Dir(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_VDA_Odette_Dir"));
    setClassName(QStringLiteral("TFEDI_VDA_Odette_Dir"));
    setCaption(QStringLiteral("Dateiaustausch über Verzeichnisse (VDA / Odette)"));
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Dateiaustausch über Verzeichnisse (VDA / Odette)"),
                                  QStringLiteral("Geben Sie hier die Parameter und das Verzeichnis für den "
                                                 "Dateiaustausch mit z.B. Odette an."),
                                  60));
    auto* f = new QFormLayout;
    cb_Typ = benannt(new QComboBox(this), "cb_Typ");
    cb_Typ->addItem(QStringLiteral("Eingang"), QStringLiteral("E"));
    cb_Typ->addItem(QStringLiteral("Ausgang"), QStringLiteral("A"));
    cb_Klasse = benannt(new QComboBox(this), "cb_Klasse");
    cb_Klasse->addItem(QStringLiteral("Abrufauftrag (MK)"), QStringLiteral("LAB"));
    cb_Klasse->addItem(QStringLiteral("Lieferavis"), QStringLiteral("LAV"));
    cb_Klasse->addItem(QStringLiteral("Rechnung (Ausgang)"), QStringLiteral("REA"));
    ed_Extension = feld(this, "ed_Extension", 10, true);
    ed_Verzeichnis = feld(this, "ed_Verzeichnis", 250, false);
    btn_Verzeichnis = fensterbau::knopf(this, "btn_Verzeichnis", QStringLiteral("..."));
    cb_EDI_Format = benannt(new QComboBox(this), "cb_EDI_Format");
    auswahlFuellen(cb_EDI_Format, TDM_EDI_VDA::_Get_EDI_Formate());
    cb_EDI_Typ = benannt(new QComboBox(this), "cb_EDI_Typ");
    if (_dataGlobal) {
        TDM_EDI edi;
        const TErgebnis<QString> typen = edi._Get_EDI_Typ_Namen_MapList();
        if (_Ergebnis_Zeigen(typen, QStringLiteral("TDM_EDI")))
            auswahlFuellen(cb_EDI_Typ, *typen);
    }
    ed_EDI_Versandart = feld(this, "ed_EDI_Versandart", 30, true);
    ed_EDI_Nummer = feld(this, "ed_EDI_Nummer", 10, true);
    auto* ordner = new QWidget(this);
    auto* oh = new QHBoxLayout(ordner);
    oh->setContentsMargins(0, 0, 0, 0);
    oh->addWidget(ed_Verzeichnis, 1);
    oh->addWidget(btn_Verzeichnis);
    f->addRow(QStringLiteral("Typ (E/A)"), cb_Typ);
    f->addRow(QStringLiteral("XML-Klasse"), mitHinweis(this, cb_Klasse, QStringLiteral("(nur Wexlund-XML !)")));
    f->addRow(QStringLiteral("Extension"), ed_Extension);
    f->addRow(QStringLiteral("Verzeichnis"), ordner);
    f->addRow(QStringLiteral("EDI-Format"), cb_EDI_Format);
    f->addRow(QStringLiteral("EDI-Typ"), cb_EDI_Typ);
    f->addRow(QStringLiteral("EDI-Versandart"), mitHinweis(this, ed_EDI_Versandart, QStringLiteral("(DATEI COPY)")));
    f->addRow(QStringLiteral("EDI-Nummer"),
              mitHinweis(this, ed_EDI_Nummer, QStringLiteral("(Lieferavis = 4913,  Rechnung = 4906)")));
    v->addLayout(f);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_OK = fensterbau::knopfInZeile(this, unten, "btn_OK", QStringLiteral("OK"));
    btn_Abbrechen = fensterbau::knopfInZeile(this, unten, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    setDefaultButton(btn_OK);
    setCancelButton(btn_Abbrechen);
    connect(btn_Verzeichnis, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis"), ed_Verzeichnis->text());
        if (!d.isEmpty())
            ed_Verzeichnis->setText(d);
    });
    setModalResultButton(btn_OK, mv::vcl::mrOk);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
}

void TFEDI_VDA_Odette_Dir::_Eintrag_Setzen(const TVDA_Odette_Dir& Eintrag)
{
    m_eintrag = Eintrag;
    auswahlSetzen(cb_Typ, Eintrag.Typ);
    auswahlSetzen(cb_Klasse, Eintrag.Klasse);
    ed_Extension->setText(Eintrag.Extension);
    ed_Verzeichnis->setText(Eintrag.Verzeichnis);
    auswahlSetzen(cb_EDI_Format, Eintrag.EdiFormat);
    auswahlSetzen(cb_EDI_Typ, QString::number(Eintrag.TypNr));
    ed_EDI_Versandart->setText(Eintrag.EdiVersandart);
    ed_EDI_Nummer->setText(Eintrag.EdiNummer);
}

TVDA_Odette_Dir TFEDI_VDA_Odette_Dir::_Eintrag() const
{
    TVDA_Odette_Dir e = m_eintrag;
    e.Typ = cb_Typ->currentData().toString();
    e.Klasse = cb_Klasse->currentData().toString();
    e.Extension = ed_Extension->text().trimmed().toUpper();
    e.Verzeichnis = ed_Verzeichnis->text().trimmed();
    e.EdiFormat = cb_EDI_Format->currentData().toString();
    e.TypNr = cb_EDI_Typ->currentData().toInt();
    e.EdiVersandart = ed_EDI_Versandart->text().trimmed().toUpper();
    e.EdiNummer = ed_EDI_Nummer->text().trimmed().toUpper();
    return e;
}
