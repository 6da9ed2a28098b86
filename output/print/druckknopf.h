#pragma once
// TDruckknopf: the print button of a window. It owns the window's print
// dialog and wires what every printing window needs: the user's data, the
// output history (written and shown), the filing of a printed document in
// the archive and the EDI partner of the run. The window says, for each run,
// what is printed and for which record; what differs per report stays its
// own (parameters, a stamp after printing).
//
//   m_druck = new TDruckknopf(this, btnDrucken);
//   m_druck->Lauf = [this](TDruckLauf& l) {
//       if (BestNr() <= 0)
//           return false;
//       l.Berichte = bestelldruck::Reports(...);
//       l.Formular = QStringLiteral("TFBestell");
//       l.SatzID = QString::number(BestNr());
//       l.ExportAnhang = l.SatzID;
//       return true;
//   };
//   m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
//       p.setParameter(QStringLiteral("BestNr"), QString::number(BestNr()));
//   };
//   m_druck->Ablage = [this](const QString& format) { ... return TDruckAblage{...}; };
//   m_druck->EdiPartner = [this] {
//       const TErgebnis<TDruckEdiPartner> p = Schnittstelle<IEdi>().Partner_Suchen("K", kunde, 1300, "VDA");
//       _Ergebnis_Zeigen(p, QStringLiteral("TDM_EDI"));
//       return p.wertOder({});
//   };
//
// The dialog (Dialog()) stays reachable for what a window adds beyond that
// (the EDI outputs of its documents, its own history list).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "output/print/druckedipartner.h"

class QAbstractButton;
class QWidget;
class TRavePrintDialog;
struct TRaveReportSettingsObject;
namespace mv::report {
class Project;
}

// What one run prints, filled by the window before the run.
struct TDruckLauf {
    // the reports offered ("name;tag")
    QStringList Berichte;
    // the output history's form class and record ("TFRechnung", "4711")
    QString Formular;
    QString SatzID;
    // the area shown in the dialog ("Rechnung", the number)
    QString BereichName;
    QString BereichNummer;
    // appended to the names of exported files
    QString ExportAnhang;
    // the customer of the document (e-mail and fax addresses of the dialog)
    int KundenNummer = 0;
};

// The filing of a printed document in the archive: the record key, the
// archive group and the index (field names and values, each joined by ";").
struct TDruckAblage {
    bool Ablegen = false;
    QString Satz;
    int Gruppe = -1;
    QString Felder;
    QString Werte;
};

class TDruckknopf : public QObject {
    Q_OBJECT
public:
    // The dialog is named for the stored settings ("RavePrintDialog"); the
    // button's click (when given) prints.
    explicit TDruckknopf(QWidget* Fenster, QAbstractButton* Knopf = nullptr,
                         const QString& Name = QStringLiteral("RavePrintDialog"));
    ~TDruckknopf() override;

    TRavePrintDialog* Dialog() const { return m_dialog; }

    // the run's data; false: nothing is printed
    std::function<bool(TDruckLauf&)> Lauf;
    // before each report: its parameters
    std::function<void(mv::report::Project&, TRaveReportSettingsObject*)> Vorbereiten;
    // after each report that was output (a stamp of the printed document)
    std::function<void(TRavePrintDialog&, TRaveReportSettingsObject*)> Gedruckt;
    // after a document went to the archive: its filing (Ablegen false: none)
    std::function<TDruckAblage(const QString& Format)> Ablage;
    // the EDI partner of the run (none without it)
    std::function<TDruckEdiPartner()> EdiPartner;
    // an error while writing the output history is reported under this
    // routine and the run goes on; without one the error reaches the dialog
    QString Fehlerroutine;

    // One run: the dialog with the run's reports; the dialog's result (0
    // when nothing was printed).
    int Drucken();

private:
    QPointer<QWidget> m_fenster;
    TRavePrintDialog* m_dialog;
};
