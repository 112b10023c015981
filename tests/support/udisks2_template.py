# SPDX-License-Identifier: GPL-3.0-or-later

'''A UDisks2 for the program's tests: the object manager, and sticks that a test adds with
AddStick, each a drive with one partition that can be mounted, unmounted and powered off.
A stick added busy refuses to unmount, as one with an open file does.'''

import dbus

from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': '2.10.0'})


def mount_points(path):
    if not path:
        return dbus.Array([], signature='ay')
    return dbus.Array([dbus.ByteArray(path.encode() + b'\0')], signature='ay')


@dbus.service.method(MOCK_IFACE, in_signature='sssbb', out_signature='s')
def AddStick(self, name, label, mounted_at, bus_usb, busy):
    '''A drive /drives/NAME with partition /block_devices/NAME1; mounted at MOUNTED_AT
    unless it is empty. Returns the partition's object path.'''
    drive = f'/org/freedesktop/UDisks2/drives/{name}'
    block = f'/org/freedesktop/UDisks2/block_devices/{name}1'
    self.AddObject(drive, DRIVE, {
        'Removable': dbus.Boolean(False),
        'MediaRemovable': dbus.Boolean(False),
        'ConnectionBus': 'usb' if bus_usb else '',
        'CanPowerOff': dbus.Boolean(bus_usb),
    }, [
        ('PowerOff', 'a{sv}', '', ''),
    ])
    self.AddObject(block, BLOCK, {
        'Device': dbus.ByteArray(f'/dev/{name}1'.encode() + b'\0'),
        'Drive': dbus.ObjectPath(drive),
        'IdUsage': 'filesystem',
        'IdType': 'vfat',
        'IdLabel': label,
        'HintIgnore': dbus.Boolean(False),
    }, [])
    partition = mockobject.objects[block]
    partition.busy = busy
    partition.mount_to = f'/media/quorvel/{label}'
    partition.AddProperties(FILESYSTEM, {'MountPoints': mount_points(mounted_at)})
    partition.AddMethods(FILESYSTEM, [
        ('Mount', 'a{sv}', 's',
         'self.UpdateProperties("%s", {"MountPoints": dbus.Array('
         '[dbus.ByteArray(self.mount_to.encode() + b"\\0")], signature="ay")})\n'
         'ret = self.mount_to' % FILESYSTEM),
        ('Unmount', 'a{sv}', '',
         'if self.busy:\n'
         '    raise dbus.exceptions.DBusException("Error unmounting: target is busy",'
         ' name="org.freedesktop.UDisks2.Error.DeviceBusy")\n'
         'self.UpdateProperties("%s", {"MountPoints": dbus.Array([], signature="ay")})'
         % FILESYSTEM),
    ])
    return block
