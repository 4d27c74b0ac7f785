#pragma once

// The pictures the backend serves, drawn in code: round player photos and blob avatars as PNG,
// the partner's proof photos as JPEG.

#include <QByteArray>
#include <QColor>

namespace FakeBackendTool::Images {

QByteArray photoPng(QColor colour);
QByteArray blobPng(QColor colour, int variant);
QByteArray proofJpeg(int variant);

// Whether the bytes begin like a JPEG file.
bool looksLikeJpeg(const QByteArray &bytes);

} // namespace FakeBackendTool::Images
