#pragma once

#include <string>

/**
    Finds the USB device behind a MIDI port and reads its product identifier.

    On Linux the USB devices are the folders of sysfs (/sys/bus/usb/devices, or the
    folder named by SOLVANE_USB_ROOT) that have a "product" and an "idProduct" file.
    No state: every call looks again.
*/
class DeviceManager
{
public:
    /** The product identifier, as lower-case hex without leading zeros ("128f"), of the
        first USB device (in name order) whose product string occurs in the port name;
        empty when there is none or it cannot be read. Devices whose product string is
        blank are never taken, since they would match every port. */
    static std::string getProductIDHexString (const std::string& portName);

    /** Removes leading and trailing white space in place. */
    static void str_trim (char* text);

    /** The text without leading and trailing white space. */
    static std::string str_trim (const std::string& text);

    /** The folder searched for USB devices. */
    static std::string getUsbRoot();
};
