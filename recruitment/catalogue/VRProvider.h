#pragma once

#include <QString>

// An advertising provider as a plain record, copied field by field.
class CVRProvider
{
public:
    virtual ~CVRProvider() = default;

    QString Provider;
    QString Contact;
    QString Telephone;
    QString Fax;
    QString Email;
    QString Address1;
    QString Address2;
    QString Address3;
    QString Address4;
    QString Address5;
    QString Postcode;
    bool InUse = true;
};
