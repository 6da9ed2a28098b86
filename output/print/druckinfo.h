#pragma once
// TfrmDruckinfo: the small window "Dokumentenausgabe ..." that shows, during
// a print run, which report and which step is running and how many reports
// are done. It stays on top of all windows without taking the focus. The
// routines below do nothing while no window exists, so every output routine
// calls them unconditionally; their errors become error lines of the print
// dialog's trace and never stop the run.
#include <QPointer>
#include <QString>

#include "platform/vcl/form.h"

class QLabel;
class TRavePrintDialog;

class TfrmDruckinfo : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TfrmDruckinfo(QWidget* owner = nullptr);
    ~TfrmDruckinfo() override;

    QLabel* lbl_Text1;
    QLabel* lbl_Text2;
    QLabel* lbl_Anzahl;
    // the print dialog it reports to (none after closing)
    QPointer<TRavePrintDialog> DruckDialog;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
};

// creates and shows the window when none exists and a dialog is given
void _Create_DruckInfo(TRavePrintDialog* Dialog);
void _Show_DruckInfo_Text1(const QString& Text);
void _Show_DruckInfo_Text2(const QString& Text);
// "done / total"
void _Show_AnzahlReporte(int Fertig, int Gesamt);
void _destroy_DruckInfo();
// the window while it exists
TfrmDruckinfo* DruckInfo();
