#pragma once
// TFPersList: the employee picker, a list window of the kit in picker mode.
// "Übernehmen" (or a double click) hands the PERSNR of the highlighted
// employee back as the picker's choice and closes; with an empty list it
// tells the user and stays. Closing otherwise hands nothing. Typing
// a surname moves to the first employee whose surname begins with it.
#include "core/forms/listenfenster.h"

class QLineEdit;

class TFPersList : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPersList")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFPersList(QWidget* owner = nullptr);
    ~TFPersList() override;

    // moves to the first employee whose surname begins with the text
    void Suchen(const QString& Text);

    QLineEdit* edNachname;
    QPushButton* const& btnUebernehmen = btn_Uebernehmen;

protected:
    void FormCreate() override;
};
