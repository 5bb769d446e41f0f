<?php
App::uses('AppModel', 'Model');

class CrmAppModel extends AppModel {
}
