#pragma once
class QApplication;

// The "Carbon" look: the Fusion style with a dark carbon palette. Window frames stay the system's.
void applyCarbonStyle(QApplication &app);
