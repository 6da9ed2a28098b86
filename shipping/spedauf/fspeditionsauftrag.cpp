// The forwarding-agent order window.
#include "shipping/spedauf/fspeditionsauftrag.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/gitterfuss.h"
#include "shipping/versandauftrag/kopffelder.h"

using fensterbau::benannt;

namespace {

void hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

bool frage(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

TFSpeditionsauftrag::TFSpeditionsauftrag(QWidget* owner) : TFQuorForm_MV(owner)
{
    aufbauen();
}

TFSpeditionsauftrag::TFSpeditionsauftrag(QWidget* owner, int Nummer) : TFQuorForm_MV(owner)
{
    aufbauen();
    Speditionsauftrag = Nummer;
    edt_SpeditionsauftragNr->setText(QString::number(Nummer));
}

void TFSpeditionsauftrag::aufbauen()
{
    setObjectName(QStringLiteral("TFSpeditionsauftrag"));
    setClassName(QStringLiteral("TFSpeditionsauftrag"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Speditionsauftrag"));
    setKeyPreview(true);
    resize(1000, 650);
    _DataSpeditionsauftrag();
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout();
    kopf->addWidget(new QLabel(QStringLiteral("Speditionsauftragsnummer"), this));
    edt_SpeditionsauftragNr = benannt(new QLineEdit(this), "edt_SpeditionsauftragNr");
    kopf->addWidget(edt_SpeditionsauftragNr);
    auto knopf = [&](const QString& t, const char* n, const QString& h = QString()) {
        return fensterbau::knopfInZeile(this, kopf, n, t, h);
    };
    btn_Liste = knopf(QStringLiteral("Liste F8"), "btn_Liste", QStringLiteral("Auswahlliste öffnen"));
    btn_Aktualisieren = knopf(QStringLiteral("Aktualisieren"), "btn_Aktualisieren", QStringLiteral("Anzeige aktualisieren"));
    btn_Neu = knopf(QStringLiteral("Neu"), "btn_Neu");
    btn_Neu->setEnabled(false);
    btn_Loeschen = knopf(QStringLiteral("Löschen"), "btn_Loeschen");
    btn_Ausgabe = knopf(QStringLiteral("Ausgabe"), "btn_Ausgabe", QStringLiteral("Speditionsauftrag drucken"));
    btn_Schliessen = knopf(QStringLiteral("Schließen"), "btn_Schliessen");
    kopf->addStretch(1);
    v->addLayout(kopf);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Speditionsauftrag"),
                               QStringLiteral("Erzeugen und bearbeiten Sie hier Speditionsaufträge. Ein Speditionsauftrag "
                                              "enthält die Speditionsdaten sowie ein oder mehrere Lieferscheinpositionen."),
                               40);
    v->addWidget(ip_Kopf);
    auto* daten = new QGridLayout();
    auto feld = [&](int z, int s, const QString& titel, const char* name) {
        return versandauftrag_fenster::kopfFeld(this, daten, z, s, titel, name);
    };
    lbl_KundeName = feld(0, 0, QStringLiteral("Kunde"), "lbl_KundeName");
    lbl_ErstelltAm = feld(1, 0, QStringLiteral("Erstellt am"), "lbl_ErstelltAm");
    lbl_LieferungAnrede = feld(0, 2, QStringLiteral("Anrede"), "lbl_LieferungAnrede");
    lbl_LieferungName = feld(1, 2, QStringLiteral("Name"), "lbl_LieferungName");
    lbl_SpeditionName = feld(0, 4, QStringLiteral("Spedition"), "lbl_SpeditionName");
    lbl_SpeditionPlzOrt = feld(1, 4, QStringLiteral("PLZ / Ort"), "lbl_SpeditionPlzOrt");
    lbl_Geloescht = versandauftrag_fenster::geloeschtMarke(this, [this] {
        if (Speditionsauftrag > 0 &&
            frage(QStringLiteral("Möchten Sie 'Gelöscht'-Markierung des Speditionsauftrages wirklich zurücksetzen?")))
            _Set_Speditionsauftrag_Geloescht(false);
    });
    daten->addWidget(lbl_Geloescht, 0, 6);
    v->addLayout(daten);
    wowgrd_SpedAufPos = fensterbau::gitter(
        this, "wowgrd_SpedAufPos", nullptr,
        {{"LIEFERSCHEINNR", QStringLiteral("Lieferschein~Nummer")},
         {"LIEFERSCHEINPOS", QStringLiteral("Lieferschein~Position")},
         {"MENGE", QStringLiteral("Menge")},
         {"PACKMITTEL_BEZEICHNUNG", QStringLiteral("Packmittel~Bezeichnung")},
         {"ARTIKELNR", QStringLiteral("Artikel~Nummer")},
         {"ARTIKELBEZ", QStringLiteral("Artikel~Bezeichnung")},
         {"GEWICHT", QStringLiteral("Gewicht")}},
        {QStringLiteral("NUMMER"), QStringLiteral("SPEDITIONSAUFTRAG_NUMMER"), QStringLiteral("AENDERUNGSINDEX"),
         QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"), QStringLiteral("BESTELLNR"),
         QStringLiteral("PACKMITTEL_NUMMER")});
    wowgrd_SpedAufPos->MultiSelect = false;
    spedauf_intern::gewichtFusszeile(wowgrd_SpedAufPos);
    v->addWidget(wowgrd_SpedAufPos, 1);
    auto* unten = new QHBoxLayout();
    btn_PositionLoeschen = fensterbau::knopf(this, "btn_PositionLoeschen", QStringLiteral("Position löschen"));
    unten->addWidget(btn_PositionLoeschen);
    unten->addStretch(1);
    unten->addWidget(new QLabel(QStringLiteral("Abholdatum:"), this));
    dtp_Abholdatum = fensterbau::datumsfeld(this, "dtp_Abholdatum");
    unten->addWidget(dtp_Abholdatum);
    v->addLayout(unten);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(edt_SpeditionsauftragNr, &QLineEdit::returnPressed, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { btn_ListeClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Ausgabe, &QPushButton::clicked, this, [this] { btn_AusgabeClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_PositionLoeschen, &QPushButton::clicked, this, [this] { btn_PositionLoeschenClick(); });
}

void TFSpeditionsauftrag::FormCreate()
{
    // a caller's order number is taken once: a later window from the menu
    // never opens an earlier caller's order
    if (Speditionsauftrag < 0 && !Formular_Schluessel.trimmed().isEmpty()) {
        const int n = Formular_Schluessel.trimmed().toInt();
        Formular_Schluessel.clear();
        if (n > 0) {
            Speditionsauftrag = n;
            edt_SpeditionsauftragNr->setText(QString::number(n));
        }
    }
}

void TFSpeditionsauftrag::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    dtp_Abholdatum->setDate(QDate::currentDate());
    if (Speditionsauftrag > 0)
        _Get_Speditionsauftrag();
}

void TFSpeditionsauftrag::doDestroy()
{
    if (_dataSpeditionsauftrag && Aktuelle_Benutzernummer > 0) {
        try {
            _dataSpeditionsauftrag->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
        } catch (const std::exception&) {
            // the print rows of the user are cleared again before the next print
        }
    }
    TFQuorForm_MV::doDestroy();
}

void TFSpeditionsauftrag::_Get_Speditionsauftrag()
{
    if (Speditionsauftrag < 0)
        return;
    wowgrd_SpedAufPos->Clear();
    TSpeditionsauftragKopf k;
    if (!_DataSpeditionsauftrag()->_Get_Speditionsauftrag(Speditionsauftrag, k)) {
        hinweis(QStringLiteral("Der angegebene Speditionsauftrag existiert nicht."));
        return;
    }
    lbl_KundeName->setText(k.KundeName);
    lbl_LieferungAnrede->setText(k.LieferungAnrede);
    lbl_LieferungName->setText(k.LieferungName);
    lbl_SpeditionName->setText(k.SpeditionName);
    lbl_SpeditionPlzOrt->setText(k.SpeditionPlzOrt);
    lbl_ErstelltAm->setText(k.ErstelltAm);
    for (QLabel* l : {lbl_KundeName, lbl_LieferungName, lbl_SpeditionName, lbl_SpeditionPlzOrt})
        l->setToolTip(l->text());
    lbl_Geloescht->setVisible(k.Geloescht);
    btn_PositionLoeschen->setEnabled(!k.Geloescht);
    mv::comp::TwowDBGridDataLink& link = wowgrd_SpedAufPos->DataLink();
    wowgrd_SpedAufPos->BeginUpdate();
    for (const QVariantMap& z : _DataSpeditionsauftrag()->_SpedAuf_Get_SpedAufPos(Speditionsauftrag)) {
        const int r = link.Append();
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (link.ColumnIndexOfName(it.key()) >= 0 && !it.value().isNull()) {
                if (it.value().typeId() == QMetaType::Double)
                    link.SetAsFloatByRecNo(r, it.key(), it.value().toDouble());
                else
                    link.SetAsStringByRecNo(r, it.key(), it.value().toString());
            }
    }
    wowgrd_SpedAufPos->EndUpdate();
}

bool TFSpeditionsauftrag::_Set_Speditionsauftrag_Geloescht(bool Geloescht)
{
    if (!_DataSpeditionsauftrag()->_Set_Speditionsauftrag_Geloescht(Speditionsauftrag, Geloescht))
        return false;
    lbl_Geloescht->setVisible(Geloescht);
    btn_PositionLoeschen->setEnabled(!Geloescht);
    return true;
}

void TFSpeditionsauftrag::btn_AktualisierenClick()
{
    const QString t = edt_SpeditionsauftragNr->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        hinweis(QStringLiteral("Der angegebene Speditionsauftrag existiert nicht."));
        return;
    }
    Speditionsauftrag = n;
    _Get_Speditionsauftrag();
}

void TFSpeditionsauftrag::btn_ListeClick()
{
    auto* liste = mv::vcl::createForm<TFSpeditionsauftragListe>(this);
    liste->showModal();
    const bool abgebrochen = liste->Abgebrochen;
    const int nr = liste->SpeditionsauftragNr;
    liste->free();
    if (!abgebrochen && nr > 0) {
        Speditionsauftrag = nr;
        edt_SpeditionsauftragNr->setText(QString::number(nr));
        _Get_Speditionsauftrag();
    }
}

void TFSpeditionsauftrag::btn_LoeschenClick()
{
    if (Speditionsauftrag <= 0)
        return;
    if (lbl_Geloescht->isVisibleTo(this)) {
        hinweis(QStringLiteral("Dieser Speditionsauftrag wurde bereits als 'Gelöscht' markiert."));
        return;
    }
    if (frage(QStringLiteral("Möchten Sie den aktuellen Speditionsauftrag wirklich als 'Gelöscht' markieren?")))
        _Set_Speditionsauftrag_Geloescht(true);
}

void TFSpeditionsauftrag::btn_PositionLoeschenClick()
{
    if (Speditionsauftrag <= 0)
        return;
    const int pos = wowgrd_SpedAufPos->Count() > 0 ? wowgrd_SpedAufPos->GetAsInteger(QStringLiteral("NUMMER")) : -1;
    if (!_DataSpeditionsauftrag()->_Position_Loeschen(Speditionsauftrag, pos))
        return;
    _Get_Speditionsauftrag();
    wowgrd_SpedAufPos->Last();
}

void TFSpeditionsauftrag::btn_AusgabeClick()
{
    if (Speditionsauftrag <= 0)
        return;
    if (!_dataReport) {
        hinweis(QStringLiteral("Drucken: ") + Noch_Nicht_Verfuegbar);
        return;
    }
    _DataSpeditionsauftrag()->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
    DruckId = _dataReport->_Get_DruckID();
    if (DruckId == -1)
        return;
    const QDate abholung = fensterbau::datum(dtp_Abholdatum);
    if (!_DataSpeditionsauftrag()->_Druckdaten_SpeditionsAuft_Erzeugen(
            Aktuelle_Benutzernummer, DruckId, QDateTime(abholung.isValid() ? abholung : QDate::currentDate(), QTime(0, 0)),
            Speditionsauftrag))
        return;
    if (!rpd_Speditionsauftrag) {
        rpd_Speditionsauftrag = new TRavePrintDialog(this);
        rpd_Speditionsauftrag->setObjectName(QStringLiteral("rpd_Speditionsauftrag"));
        rpd_Speditionsauftrag->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _dataReport->_Get_Reports_Reportgruppe(&d, text);
        };
    }
    const int druckId = DruckId;
    rpd_Speditionsauftrag->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p,
                                                       mv::report::ReportSystem&, TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
        p.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
    };
    rpd_Speditionsauftrag->SetReports({QStringLiteral("Speditionsauftrag;1")});
    rpd_Speditionsauftrag->ReportGruppe = QStringLiteral("RGSpeditionsauftrag");
    rpd_Speditionsauftrag->ReportUntergruppe = QString();
    rpd_Speditionsauftrag->BereichName = QStringLiteral("Speditionsauftrag");
    rpd_Speditionsauftrag->BereichNummer = QString::number(druckId);
    _dataReport->_Set_PrintDialog_UserDaten(rpd_Speditionsauftrag);
    rpd_Speditionsauftrag->SetHistorieDaten(QStringLiteral("TFSpeditionsauftrag"), QString::number(Speditionsauftrag));
    rpd_Speditionsauftrag->Print();
}

void TFSpeditionsauftrag::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8) {
        args.handled = true;
        btn_ListeClick();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
