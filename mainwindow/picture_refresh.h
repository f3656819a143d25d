#pragma once
// The ending of every change that can alter the picture: render, rebuild the view, repaint it.
void RenderAndShowPicture();
