# SPDX-License-Identifier: GPL-3.0-or-later

'''A UDisks2 for the program's tests: the object manager, and sticks that a test adds with
AddStick, each a drive with one partition that can be mounted, unmounted, formatted and
powered off. A stick added busy refuses to unmount, as one with an open file does, and so
refuses to be formatted too.'''

import os
import time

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


# Where Mount puts a stick: /media/quorvel unless a test names a folder of its own with
# SetMountFolder, where the mount points are then made as plain folders.
MOUNT_FOLDER = {'path': '/media/quorvel', 'make': False}
# Format and Mount calls of every stick, in the order they arrived ("Format sdb1").
CALL_ORDER = []
# How long a Mount keeps its caller waiting, in seconds (SetMountDelay).
MOUNT_DELAY = {'seconds': 0.0}


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': '2.10.0'})


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def SetMountFolder(self, folder):
    '''Mounts from now on go below FOLDER, made as plain folders there.'''
    MOUNT_FOLDER['path'] = folder
    MOUNT_FOLDER['make'] = True


@dbus.service.method(MOCK_IFACE, in_signature='i', out_signature='')
def SetMountDelay(self, milliseconds):
    '''Mounts from now on answer after MILLISECONDS, as a slow stick's would.'''
    MOUNT_DELAY['seconds'] = milliseconds / 1000.0


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def GetCallOrder(self):
    '''"Format NAME1" and "Mount NAME1" for every such call, in the order they came.'''
    return dbus.Array(CALL_ORDER, signature='s')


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
    }, [
        ('Format', 'sa{sv}', '', format_partition),
    ])
    partition = mockobject.objects[block]
    partition.name = f'{name}1'
    partition.busy = busy
    partition.label = label
    partition.AddProperties(FILESYSTEM, {'MountPoints': mount_points(mounted_at)})
    partition.AddMethods(FILESYSTEM, [
        ('Mount', 'a{sv}', 's', mount_partition),
        ('Unmount', 'a{sv}', '',
         'if self.busy:\n'
         '    raise dbus.exceptions.DBusException("Error unmounting: target is busy",'
         ' name="org.freedesktop.UDisks2.Error.DeviceBusy")\n'
         'self.UpdateProperties("%s", {"MountPoints": dbus.Array([], signature="ay")})'
         % FILESYSTEM),
    ])
    return block


def is_mounted(partition):
    return len(partition.Get(FILESYSTEM, 'MountPoints')) > 0


def format_partition(self, fs_type, options):
    '''As UDisks2 does: a mounted file system is refused unless tear-down takes it down,
    which a busy one refuses; then the new file system carries the label.'''
    CALL_ORDER.append(f'Format {self.name}')
    if is_mounted(self):
        if not options.get('tear-down', False):
            raise dbus.exceptions.DBusException(
                f'Error formatting: /dev/{self.name} is mounted',
                name='org.freedesktop.UDisks2.Error.Failed')
        if self.busy:
            raise dbus.exceptions.DBusException(
                'Error unmounting: target is busy',
                name='org.freedesktop.UDisks2.Error.DeviceBusy')
        self.UpdateProperties(FILESYSTEM, {'MountPoints': dbus.Array([], signature='ay')})
    self.label = str(options.get('label', ''))
    self.UpdateProperties(BLOCK, {'IdType': str(fs_type), 'IdLabel': self.label})


def mount_partition(self, options):
    '''Below the mount folder, named by the label (the device's name without one), with a
    number added where another stick is mounted there already.'''
    CALL_ORDER.append(f'Mount {self.name}')
    time.sleep(MOUNT_DELAY['seconds'])
    taken = set()
    for other in mockobject.objects.values():
        if other is not self and FILESYSTEM in other.props:
            taken.update(bytes(p).rstrip(b'\0').decode()
                         for p in other.Get(FILESYSTEM, 'MountPoints'))
    base = os.path.join(MOUNT_FOLDER['path'], self.label or self.name)
    point, n = base, 1
    while point in taken:
        point, n = f'{base}{n}', n + 1
    if MOUNT_FOLDER['make']:
        os.makedirs(point, exist_ok=True)
    self.UpdateProperties(FILESYSTEM, {'MountPoints': mount_points(point)})
    return point
