#pragma once

#include <QSize>
#include <QTemporaryDir>

// Made before the application: the offscreen platform then shows one screen of the given
// size instead of its own 800 × 600. Lives as long as the application.
class OffscreenScreen
{
public:
    explicit OffscreenScreen(QSize size);

private:
    QTemporaryDir m_dir;
};
