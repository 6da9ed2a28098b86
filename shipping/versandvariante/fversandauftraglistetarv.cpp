// The picker of variant shipping orders.
#include "shipping/versandvariante/fversandauftraglistetarv.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/versandvariante/gitterfarben.h"
#include "shipping/versandvariante/versandauftragsuche.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

TFVersandauftragListe_Tarv::TFVersandauftragListe_Tarv(QWidget* owner)
    : TFQuorForm_MV(owner), m_ta(fensterbau::transaktion(this, "ta_Liste"))
{
    setObjectName(QStringLiteral("TFVersandauftragListe_Tarv"));
    setClassName(QStringLiteral("TFVersandauftragListe_Tarv"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setKeyPreview(true);
    setCaption(QStringLiteral("Liste der Versandaufträge (Tarv)"));
    resize(1100, 600);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Liste der Versandaufträge (Tarv)"),
                               QStringLiteral("Wählen Sie aus der Liste der Versandaufträge den gewünschten Versandauftrag aus."),
                               40);
    v->addWidget(ip_Kopf);
    auto* filter = new QGridLayout;
    auto zahlFeld = [this](const char* name) {
        auto* e = benannt(new QLineEdit(this), name);
        e->setValidator(new QIntValidator(0, 2147483647, e));
        return e;
    };
    edt_Versandauftragsnummer = zahlFeld("edt_Versandauftragsnummer");
    edt_KundeNummer = zahlFeld("edt_KundeNummer");
    btn_Kunde = fensterbau::knopf(this, "btn_Kunde", QStringLiteral("..."));
    edt_KundeName = benannt(new QLineEdit(this), "edt_KundeName");
    edt_LieferungName = benannt(new QLineEdit(this), "edt_LieferungName");
    chb_Geloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), this), "chb_Geloescht");
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    filter->addWidget(new QLabel(QStringLiteral("Versandauftrags-\r\nnummer"), this), 0, 0);
    filter->addWidget(edt_Versandauftragsnummer, 1, 0);
    filter->addWidget(new QLabel(QStringLiteral("Kunde"), this), 0, 1, 1, 3);
    filter->addWidget(new QLabel(QStringLiteral("Nummer"), this), 1, 1);
    filter->addWidget(edt_KundeNummer, 2, 1);
    filter->addWidget(btn_Kunde, 2, 2);
    filter->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 3);
    filter->addWidget(edt_KundeName, 2, 3);
    filter->addWidget(new QLabel(QStringLiteral("Lieferung"), this), 0, 4);
    filter->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 4);
    filter->addWidget(edt_LieferungName, 2, 4);
    filter->addWidget(chb_Geloescht, 2, 5);
    filter->addWidget(new QLabel(QStringLiteral("Datum von"), this), 1, 6);
    filter->addWidget(dtp_Von, 2, 6);
    filter->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 7);
    filter->addWidget(dtp_Bis, 2, 7);
    btn_FilterLeeren = fensterbau::knopf(this, "btn_FilterLeeren", QStringLiteral("Filter leeren"));
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    filter->addWidget(btn_FilterLeeren, 2, 8);
    filter->addWidget(btn_Aktualisieren, 2, 9);
    v->addLayout(filter);
    wowgrd_Versandauftraege = fensterbau::gitter(this, "wowgrd_Versandauftraege", nullptr,
                                                 versandauftragSpalten_Tarv(false));
    wowgrd_Versandauftraege->KeyField = QStringLiteral("NUMMER");
    geloeschteFaerben_Tarv(wowgrd_Versandauftraege);
    v->addWidget(wowgrd_Versandauftraege, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);

    // each filter empties with a click of its own (the clear button beside it)
    auto leeren = [this](QWidget* feld, std::function<void()> tun) {
        auto* b = fensterbau::knopf(this, QStringLiteral("btn_Leeren_") + feld->objectName(), QStringLiteral("x"));
        b->setMaximumWidth(24);
        connect(b, &QPushButton::clicked, this, std::move(tun));
        return b;
    };
    filter->addWidget(leeren(edt_Versandauftragsnummer, [this] { edt_Versandauftragsnummer->clear(); }), 3, 0);
    filter->addWidget(leeren(edt_KundeNummer, [this] { edt_KundeNummer->clear(); }), 3, 1);
    filter->addWidget(leeren(edt_KundeName, [this] { edt_KundeName->clear(); }), 3, 3);
    filter->addWidget(leeren(edt_LieferungName, [this] { edt_LieferungName->clear(); }), 3, 4);
    filter->addWidget(leeren(chb_Geloescht, [this] { chb_Geloescht->setChecked(false); }), 3, 5);
    filter->addWidget(leeren(dtp_Von, [this] { fensterbau::datumLeeren(dtp_Von); }), 3, 6);
    filter->addWidget(leeren(dtp_Bis, [this] { fensterbau::datumLeeren(dtp_Bis); }), 3, 7);
    connect(btn_FilterLeeren, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edt_Versandauftragsnummer, edt_KundeNummer, edt_KundeName, edt_LieferungName})
            e->clear();
        fensterbau::datumLeeren(dtp_Von);
        fensterbau::datumLeeren(dtp_Bis);
        chb_Geloescht->setChecked(false);
    });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Versandauftraege_Ermitteln(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    connect(btn_Kunde, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edt_KundeNummer->setText(QString::number(k->KundenNr));
    });
    wowgrd_Versandauftraege->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { btn_UebernehmenClick(); };
}

TFVersandauftragListe_Tarv::~TFVersandauftragListe_Tarv() = default;

void TFVersandauftragListe_Tarv::FormCreate()
{
    Abgebrochen = true;
    _Set_Versandauftrag_Nr(-1);
    chb_Geloescht->setChecked(false);
}

void TFVersandauftragListe_Tarv::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_gesucht) {
        m_gesucht = true;
        _Versandauftraege_Ermitteln();
    }
}

void TFVersandauftragListe_Tarv::doClose(mv::vcl::CloseAction& action)
{
    wowgrd_Versandauftraege->Clear();
    fensterbau::abschliessen(m_ta);
    TFQuorForm_MV::doClose(action);
}

void TFVersandauftragListe_Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    switch (args.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        args.handled = true;
        btn_UebernehmenClick();
        return;
    case Qt::Key_Escape:
        args.handled = true;
        btn_Abbrechen->click();
        return;
    case Qt::Key_F5:
        args.handled = true;
        _Versandauftraege_Ermitteln();
        return;
    default:
        TFQuorForm_MV::keyDown(args);
    }
}

void TFVersandauftragListe_Tarv::_Set_Versandauftrag_Nr(int Nummer)
{
    VersandauftragNr = Nummer;
    if (Nummer > 0)
        edt_Versandauftragsnummer->setText(QString::number(Nummer));
}

void TFVersandauftragListe_Tarv::_Set_Kunde_Nr(const QString& KundenNr)
{
    m_kunde = KundenNr;
    if (!KundenNr.trimmed().isEmpty())
        edt_KundeNummer->setText(KundenNr.trimmed());
}

TVersandauftragFilter_Tarv TFVersandauftragListe_Tarv::Filter() const
{
    TVersandauftragFilter_Tarv f;
    f.Nummer = edt_Versandauftragsnummer->text();
    f.KundeNummer = edt_KundeNummer->text();
    f.KundeName = edt_KundeName->text();
    f.LieferungName = edt_LieferungName->text();
    f.Geloescht = chb_Geloescht->isChecked();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    return f;
}

bool TFVersandauftragListe_Tarv::_Versandauftraege_Ermitteln()
{
    return versandauftraegeSuchen_Tarv(m_ta, wowgrd_Versandauftraege, Filter(), pickerAbfrage_Tarv, zQuorSQLAnzeige(),
                                       QStringLiteral("TFVersandauftragListe_Tarv._Versandauftraege_Ermitteln()"));
}

void TFVersandauftragListe_Tarv::btn_UebernehmenClick()
{
    if (wowgrd_Versandauftraege->Count() <= 0)
        return;
    if (wowgrd_Versandauftraege->GetAsString(QStringLiteral("SY_GELOESCHT")) == QLatin1String("J")
        && mv::vcl::messageDlg(QStringLiteral("Achtung! Der gewählte Versandauftrag ist als 'Gelöscht' markiert.\r\nMöchten "
                                              "Sie diesen Versandauftrag dennoch übernehmen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
        return;
    Abgebrochen = false;
    _Set_Versandauftrag_Nr(wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("NUMMER")));
    setModalResult(mv::vcl::mrOk);
    close();
}
