#pragma once

/** A person's mouse as the X server itself hands it over (XTest): the press reaches the window under the pointer
    as any click does, together with the focus change the window makes of it. Clicks handed to a peer directly
    skip the server, and with it the order in which the window learns that it has the focus again. */
namespace SystemMouse
{
/** Whether the server takes fake input (the XTest extension). */
bool available();

/** Moves the pointer to that point of the screen and clicks the left button there. */
void click (int screenX, int screenY);
} // namespace SystemMouse
