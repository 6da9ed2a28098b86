#pragma once
// Dialling a partner's number from the partner windows: the telephony
// module (TDM_TAPI, reached by name) gets the number with the contact person
// and the partner's name, name line 2, postcode and town; without that
// module the user is told that it is not available. An empty number dials
// nothing.
#include <QString>

void _Partner_Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                      const QString& Bezeichnung, const QString& Plz, const QString& Ort);
