// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>

// The window as designed, from design.json (DESIGN_JSON), which the Python tests read too.
inline QJsonObject designFile()
{
    QFile file(QStringLiteral(DESIGN_JSON));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", DESIGN_JSON);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The client area as designed, in logical pixels.
inline QSize designSize()
{
    const QJsonArray size = designFile().value(QLatin1String("size")).toArray();
    return {size[0].toInt(), size[1].toInt()};
}
